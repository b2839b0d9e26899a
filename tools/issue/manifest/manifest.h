// The manifest: a TOML file naming the source of every entry of an issue, and its own menus.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charset/code_pages.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/issue_words.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/manifest/manifest_menus.h"

namespace pelko::issue {

// The most a manifest is read to: far more than 61 tables of three short keys take.
inline constexpr size_t kLargestManifestSize = size_t{1} << 20;

enum class SourceKind { kPicture, kButtonBar, kFont, kArticle, kRaw };

struct ManifestEntry {
  int index = 0;
  SourceKind kind = SourceKind::kRaw;
  std::filesystem::path source;  // as written: relative to the manifest's folder, or absolute
  bool own_tree = false;         // in a manifest that gives the issue its own menus
};

struct Manifest {
  std::vector<ManifestEntry> entries;  // in index order
  std::vector<MenuSource> menus;       // none: the issue is served the built-in tree
  std::optional<std::vector<uint8_t>> farewell;
  std::optional<IssueWords> words;              // its language, banner and code page, in slot 509
  int code_page = charset::kIssuesOwnCodePage;  // every text's, the font's glyphs'
  bool own_tree = false;                        // menus, or a raw entry 511
};

// The whole manifest: without menus entries 0-60 each once; with them the program's own
// entries (0-4 and 38) and any others in slots 0-509, the menus' tree in 511 and the farewell
// text in 510. Throws IssueError naming the manifest (and for menus the line) and the fault.
Manifest ReadWholeManifest(const std::filesystem::path& manifest);

// Its entries alone.
std::vector<ManifestEntry> ReadManifest(const std::filesystem::path& manifest);

// The expanded entries from their sources by slot, each checked against its kind's limits, and
// the menus packed and checked as the program checks them. Throws IssueError naming the source
// and the fault.
SlotEntries BuildEntries(const std::filesystem::path& manifest);

// The issue file that the manifest describes, every stream one that the program reads whole.
std::vector<uint8_t> BuildIssueFromManifest(const std::filesystem::path& manifest);

// The manifest naming these entries; top_keys (the farewell text) come before the tables, the
// menus' tables after the entries'.
std::string ManifestText(const std::vector<ManifestEntry>& entries,
                         const std::string& top_keys = "", const std::string& menu_tables = "");
std::string_view SourceKindName(SourceKind kind);  // as the manifest writes it

// The source that builds an entry of this kind from its own format.
SourceKind SourceFor(EntryKind kind);

}  // namespace pelko::issue
