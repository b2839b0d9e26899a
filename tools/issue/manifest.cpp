// Reading manifests with toml++, checking them, and building the entries they name.
#include "tools/issue/manifest.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <optional>

#include "overlay/format/entry_kinds.h"
#include "overlay/format/overlay_layout.h"
#include "tools/fontgen/psf_font.h"
#include "tools/issue/article_text.h"
#include "tools/issue/files.h"
#include "tools/issue/font_source.h"
#include "tools/issue/issue_file.h"
#include "tools/issue/picture_source.h"

namespace pelko::issue {
namespace {

// toml++ recurses once for each part of a dotted key, and 50,000 parts overflow the stack. Counting
// every dot, in strings and comments too, bounds that depth however the text quotes its strings.
// A manifest has about one dot a source (61 entries), a few more in paths and comments.
constexpr long kMostDotsInAManifest = 4096;

// KindNamed tries these and nothing else, so a kind left out here is refused in a manifest even if
// the enum has it.
constexpr std::array<SourceKind, 5> kSourceKinds = {SourceKind::kPicture, SourceKind::kButtonBar,
                                                    SourceKind::kFont, SourceKind::kArticle,
                                                    SourceKind::kRaw};

// Compares with SourceKindName instead of keeping its own strings, so the reader takes exactly the
// words that ManifestText writes. The match is exact: case and spaces count.
std::optional<SourceKind> KindNamed(std::string_view name) {
  for (const SourceKind kind : kSourceKinds) {
    if (name == SourceKindName(kind)) return kind;
  }
  return std::nullopt;
}

// SourceKindName searches these to turn SourceFor round. No entry kind here maps to kRaw, so raw
// falls through to its own word.
constexpr std::array<EntryKind, 4> kEntryKinds = {EntryKind::kPicture, EntryKind::kButtonBar,
                                                  EntryKind::kFont, EntryKind::kArticle};

// The index alone fixes an entry's kind, and just one source kind builds it. The index must be in
// range already, since the cast would turn 65536 into 0. kRaw fits no entry kind here, so the
// caller lets it through first.
bool KindFitsEntry(SourceKind kind, int index) {
  return kind == SourceFor(KindOfEntry(static_cast<uint16_t>(index)));
}

// The number counts tables from 1 in file order and is not the index: it goes into the messages
// because the index may be absent or wrong. The checks are ordered so that each can use what the
// ones before it proved.
ManifestEntry ReadEntryTable(const toml::table& table, size_t number, const std::string& where) {
  const std::string entry = where + ": [[entry]] number " + std::to_string(number);
  const std::optional<int64_t> index = table["index"].value_exact<int64_t>();  // 5.0 is no index
  // A value of another type reads as empty too, so kind = 3 is reported like a missing kind.
  const std::optional<std::string> kind_name = table["kind"].value<std::string>();
  const std::optional<std::string> source = table["source"].value<std::string>();
  if (!index) throw IssueError(entry + ": no integer \"index\"");
  // Compared while still 64 bits wide. Narrowed to int first, 4294967296 would become 0 and pass
  // for entry 0.
  if (*index < 0 || *index >= kIssueEntryCount) {
    throw IssueError(entry + ": index " + std::to_string(*index) + " is not one of 0-60");
  }
  if (!kind_name) throw IssueError(entry + ": no \"kind\"");
  const std::optional<SourceKind> kind = KindNamed(*kind_name);
  if (!kind) {
    throw IssueError(entry + ": kind \"" + *kind_name +
                     "\" is none of picture, buttonbar, font, article, raw");
  }
  const int i = static_cast<int>(*index);
  // A raw source says nothing of its format, so any index may have one; RawEntry checks its size
  // when it is built.
  if (*kind != SourceKind::kRaw && !KindFitsEntry(*kind, i)) {
    throw IssueError(entry + ": entry " + std::to_string(i) + " holds a " +
                     std::string(EntryKindName(KindOfEntry(i))) + ", not a " + *kind_name);
  }
  if (!source || source->empty()) throw IssueError(entry + ": no \"source\"");
  if (source->find('\0') != std::string::npos) {  // the file system would read it up to there
    throw IssueError(entry + ": the source's name holds a NUL character");
  }
  return {i, *kind, *source};
}

// Relative sources start at the manifest's folder. For a manifest given as a bare file name that
// folder is an empty path, and the source is then taken from the working directory, where the
// manifest is too.
std::filesystem::path SourcePath(const ManifestEntry& entry, const std::filesystem::path& folder) {
  return entry.source.is_absolute() ? entry.source : folder / entry.source;
}

// For articles this is a ceiling, for the other kinds the exact size. RawEntry uses it both as the
// read limit and in its message.
uint32_t LargestEntry(EntryKind kind) {
  switch (kind) {
    case EntryKind::kPicture:
      return kPictureEntrySize;
    case EntryKind::kButtonBar:
      return kButtonBarEntrySize;
    case EntryKind::kFont:
      return kFontEntrySize;
    case EntryKind::kArticle:
      break;
  }
  return kLargestArticleSize;
}

// A raw source is the entry itself: it must have the size the program checks at start-up.
std::vector<uint8_t> RawEntry(const std::filesystem::path& path, EntryKind kind) {
  const std::string name(EntryKindName(kind));
  const uint32_t largest = LargestEntry(kind);
  // The limit bounds what is read; SizeFitsKind then turns away a length the kind does not allow,
  // such as a cut-off picture.
  std::vector<uint8_t> raw = ReadFileUpTo(path, largest, "a raw " + name + " entry");
  if (!SizeFitsKind(kind, static_cast<uint32_t>(raw.size()))) {
    throw IssueError(path.string() + ": " + Grouped(raw.size()) + " bytes, a " + name +
                     " entry has " + Grouped(largest));  // only articles may be shorter
  }
  return raw;
}

// Each source kind has its own read limit and converter, and the converters get the path so that
// their messages can name the file. Raw leaves the switch, and its entry kind comes from the
// index.
std::vector<uint8_t> BuildEntry(const ManifestEntry& entry, const std::filesystem::path& folder) {
  const std::filesystem::path path = SourcePath(entry, folder);
  const std::string name = path.string();
  switch (entry.kind) {
    case SourceKind::kPicture:
      return PictureFromPng(ReadFileUpTo(path, kLargestPngSource, "a PNG source"), name);
    case SourceKind::kButtonBar:
      return ButtonBarFromPng(ReadFileUpTo(path, kLargestPngSource, "a PNG source"), name);
    case SourceKind::kFont:
      return FontFromPsf(ReadFileUpTo(path, fontgen::kLargestPsfFont, "a console font"), name);
    case SourceKind::kArticle: {
      // Kept in a local because the call below is given a pointer into it.
      const std::vector<uint8_t> text =
          ReadFileUpTo(path, kLargestArticleSource, "an article source");
      return ArticleFromUtf8({reinterpret_cast<const char*>(text.data()), text.size()}, name);
    }
    case SourceKind::kRaw:
      break;
  }
  return RawEntry(path, KindOfEntry(static_cast<uint16_t>(entry.index)));
}

// A TOML basic string.
std::string Quoted(const std::string& text) {
  // Only the quote and the backslash get a backslash before them: a"b is written "a\"b".
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

// The one table from entry kind to source kind; KindFitsEntry and SourceKindName both rest on it.
// The return after the switch serves a value that no case names.
SourceKind SourceFor(EntryKind kind) {
  switch (kind) {
    case EntryKind::kPicture:
      return SourceKind::kPicture;
    case EntryKind::kButtonBar:
      return SourceKind::kButtonBar;
    case EntryKind::kFont:
      return SourceKind::kFont;
    case EntryKind::kArticle:
      return SourceKind::kArticle;
  }
  return SourceKind::kRaw;
}

// A source of an entry's own format is named after the entry kind it builds.
std::string_view SourceKindName(SourceKind kind) {
  for (const EntryKind entry_kind : kEntryKinds) {
    if (SourceFor(entry_kind) == kind) return EntryKindName(entry_kind);
  }
  return "raw";
}

// Reads the file within a size limit, parses it, then files each table under its index, so the
// tables may stand in any order.
std::vector<ManifestEntry> ReadManifest(const std::filesystem::path& manifest) {
  const std::string where = manifest.string();
  // With an error code the test answers false instead of throwing, and a path that cannot be
  // looked at is left to the read below.
  std::error_code ignored;
  if (std::filesystem::is_directory(manifest, ignored)) {
    throw IssueError(where + ": is a folder, not a manifest");
  }
  const std::vector<uint8_t> bytes = ReadFileUpTo(manifest, kLargestManifestSize, "a manifest");
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Has to come before toml::parse, whose recursion it bounds. Exactly 4096 dots still pass.
  if (std::count(text.begin(), text.end(), '.') > kMostDotsInAManifest) {
    throw IssueError(where + ": more than " + Grouped(kMostDotsInAManifest) +
                     " dots, far more than a manifest needs");
  }
  toml::table table;
  try {
    table = toml::parse(text, where);
  } catch (const toml::parse_error& error) {
    const auto& at = error.source().begin;
    throw IssueError(where + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                     ": " + std::string(error.description()));
  }
  // Null both when the key is absent and when it is a single [entry] table.
  const toml::array* list = table["entry"].as_array();
  if (!list) throw IssueError(where + ": no [[entry]] tables");
  std::vector<std::optional<ManifestEntry>> by_index(kIssueEntryCount);
  for (size_t n = 0; n < list->size(); ++n) {
    // An array need not hold tables: entry = [1, 2] gets this far.
    const toml::table* entry_table = (*list)[n].as_table();
    if (!entry_table) throw IssueError(where + ": \"entry\" must be an array of tables");
    ManifestEntry entry = ReadEntryTable(*entry_table, n + 1, where);
    // ReadEntryTable has already held the index to 0-60, so it cannot run past the vector.
    if (by_index[entry.index]) {
      throw IssueError(where + ": entry " + std::to_string(entry.index) + " is named twice");
    }
    by_index[entry.index] = std::move(entry);
  }
  std::vector<ManifestEntry> entries;
  // Stops at the first gap: with 7 and 12 missing, only 7 is reported. Past this loop, position i
  // holds index i.
  for (int i = 0; i < kIssueEntryCount; ++i) {
    if (!by_index[i]) throw IssueError(where + ": entry " + std::to_string(i) + " is missing");
    entries.push_back(*by_index[i]);
  }
  return entries;
}

std::vector<std::vector<uint8_t>> BuildEntries(const std::filesystem::path& manifest) {
  std::vector<std::vector<uint8_t>> entries;
  for (const ManifestEntry& entry : ReadManifest(manifest))
    entries.push_back(BuildEntry(entry, manifest.parent_path()));
  return entries;
}

// The two vectors run in parallel, sources[i] naming the file behind entries[i], so both must grow
// in the same turn of the loop.
std::vector<uint8_t> BuildIssueFromManifest(const std::filesystem::path& manifest) {
  std::vector<std::vector<uint8_t>> entries;
  std::vector<std::string> sources;
  for (const ManifestEntry& entry : ReadManifest(manifest)) {
    entries.push_back(BuildEntry(entry, manifest.parent_path()));
    sources.push_back(SourcePath(entry, manifest.parent_path()).string());
  }
  return BuildIssue(entries, sources);
}

// Writes what ReadManifest reads, in the order given and without checking that the entries are
// complete. Paths take forward slashes, so on Windows art\a.png is written art/a.png.
std::string ManifestText(const std::vector<ManifestEntry>& entries) {
  std::string text =
      "# The sources of an issue's entries 0-60; `pelko-issue build` makes the issue file.\n";
  for (const ManifestEntry& entry : entries) {
    text += "\n[[entry]]\nindex = " + std::to_string(entry.index) + "\nkind = \"" +
            std::string(SourceKindName(entry.kind)) +
            "\"\nsource = " + Quoted(entry.source.generic_string()) + "\n";
  }
  return text;
}

}  // namespace pelko::issue
