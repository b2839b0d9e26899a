// `extract`: every entry in the form that builds back to its exact bytes.
#include "tools/issue/manifest/extract.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "issue_format/entry_kinds.h"
#include "issue_format/overlay_layout.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/file/issue_tree.h"
#include "tools/issue/manifest/manifest.h"
#include "tools/issue/manifest/manifest_menus.h"
#include "tools/issue/manifest/manifest_words.h"
#include "tools/issue/manifest/source_names.h"
#include "tools/issue/sources/article_text.h"
#include "tools/issue/sources/files.h"
#include "tools/issue/sources/font_source.h"
#include "tools/issue/sources/png_files.h"
#include "tools/issue/sources/tga.h"

namespace pelko::issue {
namespace {

using Bytes = std::vector<uint8_t>;

// An entry's files: its number, and after it the label that opens it in the tree, if any.
struct SourceNames {
  std::map<int, std::string> labels;  // empty with --raw: every entry as NNN.bin
  int code_page;                      // the labels'

  std::string operator()(int index, const char* suffix) const {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", index);
    const auto label = labels.find(index);
    const std::string part = label == labels.end() ? "" : NamePart(label->second, code_page);
    return number + (part.empty() ? "" : "-" + part) + suffix;
  }
};

// The picture, if building from an indexed PNG of it gives these bytes back.
std::optional<Picture> RebuildablePicture(const Bytes& entry, EntryKind kind) {
  if (!SizeFitsKind(kind, static_cast<uint32_t>(entry.size()))) return std::nullopt;
  TgaReading tga = ReadTga(entry);
  if (!tga.picture || MakeTga(*tga.picture) != entry) return std::nullopt;
  if (kind == EntryKind::kButtonBar &&
      std::any_of(tga.picture->pixels.begin(), tga.picture->pixels.end(),
                  [](uint8_t p) { return p >= 16; })) {
    return std::nullopt;
  }
  return std::move(tga.picture);
}

// The files of an extraction, made whole in memory before the first is written.
struct ExtractedFile {
  std::string name;
  Bytes bytes;
};
using ExtractedFiles = std::vector<ExtractedFile>;

Bytes Of(const std::string& text) {
  return {text.begin(), text.end()};
}

ManifestEntry Raw(const Bytes& entry, int i, const SourceNames& names, ExtractedFiles& files) {
  const std::string name = names(i, ".bin");
  files.push_back({name, entry});
  return {i, SourceKind::kRaw, name};
}

ManifestEntry Source(const Bytes& entry, int i, SlotKind slot_kind, const SourceNames& names,
                     ExtractedFiles& files) {
  if (!EntryKindOf(slot_kind)) return Raw(entry, i, names, files);
  const EntryKind kind = *EntryKindOf(slot_kind);
  if (kind == EntryKind::kPicture || kind == EntryKind::kButtonBar) {
    const std::optional<Picture> picture = RebuildablePicture(entry, kind);
    if (!picture) return Raw(entry, i, names, files);
    const std::string name = names(i, ".png");
    files.push_back({name, EncodeIndexedPng(*picture)});
    return {i, SourceFor(kind), name};
  }
  if (kind == EntryKind::kFont) {
    files.push_back({names(i, "-sheet.png"), EncodeIndexedPng(FontSheet(entry))});
    return Raw(entry, i, names, files);  // the glyphs' own bytes: no console font is needed
  }
  const std::optional<std::string> text = ArticleToUtf8(entry, names.code_page);
  if (!text) return Raw(entry, i, names, files);
  const std::string name = names(i, ".txt");
  files.push_back({name, Of(*text)});
  return {i, SourceKind::kArticle, name};
}

// The entries' files and, last, the manifest that names them.
ExtractedFiles ExtractedFilesOf(const ReadIssue& issue, bool raw) {
  ExtractedFiles files;
  std::vector<ManifestEntry> manifest;
  const int code_page = issue.words.code_page;
  const SourceNames names{raw ? std::map<int, std::string>() : OpeningLabels(MenuRecordsOf(issue)),
                          code_page};
  std::string top_keys, farewell_key, menu_tables;
  for (const ReadEntry& read : issue.entries) {
    const Bytes& entry = read.expanded;
    // The issue's own menus and farewell text as the manifest's tables, where those carry them
    // exactly.
    const std::optional<std::string> tables =
        raw                                    ? std::nullopt
        : read.kind == SlotKind::kMenuTree     ? MenuTablesText(entry, code_page)
        : read.kind == SlotKind::kFarewellText ? FarewellKeyText(entry, code_page)
                                               : std::nullopt;
    if (tables) {
      (read.kind == SlotKind::kMenuTree ? menu_tables : farewell_key) = *tables;
      continue;
    }
    const std::optional<std::string> words_keys =
        !raw && read.kind == SlotKind::kIssueWords ? WordsKeysText(issue.words) : std::nullopt;
    if (words_keys) {
      top_keys = *words_keys + top_keys;
      continue;
    }
    manifest.push_back(raw ? Raw(entry, read.slot, names, files)
                           : Source(entry, read.slot, read.kind, names, files));
  }
  files.push_back(
      {"manifest.toml", Of(ManifestText(manifest, top_keys + farewell_key, menu_tables))});
  return files;
}

}  // namespace

void ExtractIssue(std::span<const uint8_t> file, const std::string& name,
                  const std::filesystem::path& folder, bool raw) {
  const ReadIssue issue = ReadPlayableIssue(file, name);
  const ExtractedFiles files = ExtractedFilesOf(issue, raw);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw IssueError(folder.string() + ": cannot make the folder");
  for (const ExtractedFile& extracted : files) {
    WriteFileAtomically(folder / extracted.name, extracted.bytes);
  }
}

}  // namespace pelko::issue
