// Reading manifests with toml++, checking them, and building the entries they name.
#include "tools/issue/manifest/manifest.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "issue_format/entry_kinds.h"
#include "issue_format/issue_check.h"
#include "issue_format/overlay_layout.h"
#include "platform/utf8_path.h"
#include "tools/fontgen/psf_font.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/file/issue_slots.h"
#include "tools/issue/manifest/manifest_keys.h"
#include "tools/issue/manifest/manifest_letters.h"
#include "tools/issue/manifest/manifest_menus.h"
#include "tools/issue/manifest/manifest_words.h"
#include "tools/issue/sources/article_text.h"
#include "tools/issue/sources/files.h"
#include "tools/issue/sources/font_source.h"
#include "tools/issue/sources/picture_source.h"

namespace pelko::issue {
namespace {

// toml++ recurses once for each part of a dotted key, and 50,000 parts overflow the stack. Counting
// every dot, in strings and comments too, bounds that depth however the text quotes its strings.
// A manifest has about one dot a source (61 entries), a few more in paths and comments.
constexpr long kMostDotsInAManifest = 4096;

// The words a manifest may use come from this list through KindNamed. A new SourceKind must be
// added here before it can be read.
constexpr std::array<SourceKind, 5> kSourceKinds = {SourceKind::kPicture, SourceKind::kButtonBar,
                                                    SourceKind::kFont, SourceKind::kArticle,
                                                    SourceKind::kRaw};

// Goes through SourceKindName, so reading and writing share one set of words. An unknown word
// gives nullopt, and the caller makes the message.
std::optional<SourceKind> KindNamed(std::string_view name) {
  for (const SourceKind kind : kSourceKinds) {
    if (name == SourceKindName(kind)) return kind;
  }
  return std::nullopt;
}

// The entry kinds that have a source format of their own. SourceKindName looks through them for
// the one that maps to a given source kind.
constexpr std::array<EntryKind, 4> kEntryKinds = {EntryKind::kPicture, EntryKind::kButtonBar,
                                                  EntryKind::kFont, EntryKind::kArticle};

// Holds only where the index decides the kind: for the program's own entries, or for every entry
// when the issue has no tree of its own. ReadEntryTable makes that choice before it asks.
bool KindFitsEntry(SourceKind kind, int index) {
  return kind == SourceFor(KindOfEntry(static_cast<uint16_t>(index)));
}

// With its own tree an issue's entries other than the program's own are pictures or articles,
// and the tree and farewell text come raw or from the manifest's own tables.
std::string OwnTreeKindFault(SourceKind kind, int i) {
  // An empty result means no fault; the caller puts the table's number before any other.
  const std::string entry = "entry " + std::to_string(i);
  // Must come before the general rule below, which would let a picture or an article into these
  // two slots.
  if (i == kMenuTreeSlot || i == kFarewellTextSlot) {
    return kind == SourceKind::kRaw ? "" : entry + " holds the issue's own menus, only raw";
  }
  // A program entry is passed here whatever its kind, because ReadEntryTable then holds it to its
  // index's kind.
  if (IsProgramEntry(i) || kind == SourceKind::kRaw) return "";
  if (kind == SourceKind::kPicture || kind == SourceKind::kArticle) return "";
  return entry + " holds a picture or an article, not a " + std::string(SourceKindName(kind));
}

// own_tree widens the range of indexes and changes which kinds they may have, so it must be
// settled for the whole manifest before the first table is read.
ManifestEntry ReadEntryTable(const toml::table& table, size_t number, const std::string& where,
                             bool own_tree) {
  const std::string entry = where + ": [[entry]] number " + std::to_string(number);
  const std::optional<int64_t> index = table["index"].value_exact<int64_t>();  // 5.0 is no index
  const std::optional<std::string> kind_name = table["kind"].value<std::string>();
  const std::optional<std::string> source = table["source"].value<std::string>();
  if (!index) throw IssueError(entry + ": no integer \"index\"");
  // Without a tree of its own an issue ends at entry 60; with one, its entries may use the whole
  // directory.
  const int slots = own_tree ? kDirectorySlots : kIssueEntryCount;
  // The 64-bit value is tested before it is narrowed: 4294967297 would otherwise turn into entry
  // 1.
  if (*index < 0 || *index >= slots) {
    throw IssueError(entry + ": index " + std::to_string(*index) + " is not one of 0-" +
                     std::to_string(slots - 1));
  }
  if (!kind_name) throw IssueError(entry + ": no \"kind\"");
  const std::optional<SourceKind> kind = KindNamed(*kind_name);
  if (!kind) {
    throw IssueError(entry + ": kind \"" + *kind_name +
                     "\" is none of picture, buttonbar, font, article, raw");
  }
  const int i = static_cast<int>(*index);
  const std::string own_fault = own_tree ? OwnTreeKindFault(*kind, i) : "";
  if (!own_fault.empty()) throw IssueError(entry + ": " + own_fault);
  // True where the index settles the kind. Other entries of an issue with its own tree were judged
  // by OwnTreeKindFault, and KindOfEntry is not asked about them.
  const bool fixed_kind = !own_tree || IsProgramEntry(i);
  if (fixed_kind && *kind != SourceKind::kRaw && !KindFitsEntry(*kind, i)) {
    throw IssueError(entry + ": entry " + std::to_string(i) + " holds a " +
                     std::string(EntryKindName(KindOfEntry(i))) + ", not a " + *kind_name);
  }
  if (!source || source->empty()) throw IssueError(entry + ": no \"source\"");
  if (source->find('\0') != std::string::npos) {  // the file system would read it up to there
    throw IssueError(entry + ": the source's name holds a NUL character");
  }
  // TOML strings are UTF-8, but on Windows a path made from a plain std::string is read in the
  // system's code page, so the conversion is spelled out. ReadWholeManifest fills in own_tree
  // later.
  return {i, *kind, platform::Utf8Path(*source)};
}

// An absolute source is used as it stands, any other is joined to the manifest's folder, so a
// manifest and its sources can be moved together.
std::filesystem::path SourcePath(const ManifestEntry& entry, const std::filesystem::path& folder) {
  return entry.source.is_absolute() ? entry.source : folder / entry.source;
}

// Exact for pictures, button bars and the font, an upper bound for articles. The article case
// breaks out to share the final return.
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
  // Reading is bounded by the kind's largest size. A file within that bound can still be too short
  // for a kind of fixed size, which the next test catches.
  std::vector<uint8_t> raw = ReadFileUpTo(path, largest, "a raw " + name + " entry");
  if (!SizeFitsKind(kind, static_cast<uint32_t>(raw.size()))) {
    throw IssueError(path.string() + ": " + Grouped(raw.size()) + " bytes, a " + name +
                     " entry has " + Grouped(largest));  // only articles may be shorter
  }
  return raw;
}

// The limits a raw source keeps to: its index's kind, or in an issue with its own tree what the
// tree opens it as (an article's, the loosest, for the tree and its farewell text).
EntryKind RawKind(const ManifestEntry& entry, const std::map<int, SlotKind>& named) {
  if (entry.own_tree && !IsProgramEntry(entry.index)) {
    const auto found = named.find(entry.index);
    // An entry that the tree does not open gets the article's limits. For one that it does open,
    // the slot kind must be one that EntryKindOf has an answer for, since the result is
    // dereferenced unchecked.
    return found == named.end() ? EntryKind::kArticle : *EntryKindOf(found->second);
  }
  return KindOfEntry(static_cast<uint16_t>(entry.index));
}

// The code page matters to the font and to articles, which deal in letters, and not to pictures.
// Only raw sources use named. It defaults to empty for the tree's own block, which must be built
// before anything can be known of what it opens.
std::vector<uint8_t> BuildEntry(const ManifestEntry& entry, const std::filesystem::path& folder,
                                int code_page, const std::map<int, SlotKind>& named = {}) {
  const std::filesystem::path path = SourcePath(entry, folder);
  const std::string name = path.string();
  switch (entry.kind) {
    case SourceKind::kPicture:
      return PictureFromPng(ReadFileUpTo(path, kLargestPngSource, "a PNG source"), name);
    case SourceKind::kButtonBar:
      return ButtonBarFromPng(ReadFileUpTo(path, kLargestPngSource, "a PNG source"), name);
    case SourceKind::kFont:
      return FontFromPsf(ReadFileUpTo(path, fontgen::kLargestPsfFont, "a console font"), name,
                         code_page);
    case SourceKind::kArticle: {
      // Must outlive the call below, which is given a pointer into these bytes.
      const std::vector<uint8_t> text =
          ReadFileUpTo(path, kLargestArticleSource, "an article source");
      return ArticleFromUtf8({reinterpret_cast<const char*>(text.data()), text.size()}, name,
                             code_page);
    }
    case SourceKind::kRaw:
      break;
  }
  return RawEntry(path, RawKind(entry, named));
}

// A TOML basic string.
std::string Quoted(const std::string& text) {
  // Puts a backslash before each quote and backslash, so x\y is written "x\\y" and reads back as
  // x\y.
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

// Read forwards to check a source against its entry, and searched backwards by SourceKindName. A
// new entry kind needs a case here and a place in kEntryKinds.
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
  // Searching SourceFor backwards saves a second table that could come to disagree with it.
  for (const EntryKind entry_kind : kEntryKinds) {
    if (SourceFor(entry_kind) == kind) return EntryKindName(entry_kind);
  }
  return "raw";
}

// Works in three steps: the keys that concern the whole issue, then the [[entry]] tables, then the
// clashes between the two. Whatever it returns has its entries in index order, each slot at most
// once.
Manifest ReadWholeManifest(const std::filesystem::path& manifest) {
  const std::string where = manifest.string();
  std::error_code ignored;
  // The error code keeps this test from throwing; a path it cannot examine counts as no folder and
  // goes on to the read.
  if (std::filesystem::is_directory(manifest, ignored)) {
    throw IssueError(where + ": is a folder, not a manifest");
  }
  const std::vector<uint8_t> bytes = ReadFileUpTo(manifest, kLargestManifestSize, "a manifest");
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Counted on the raw bytes ahead of toml::parse, because a stack overflow inside the parser
  // could not be caught as an exception.
  if (std::count(text.begin(), text.end(), '.') > kMostDotsInAManifest) {
    throw IssueError(where + ": more than " + Grouped(kMostDotsInAManifest) +
                     " dots, far more than a manifest needs");
  }
  toml::table table;
  try {
    table = toml::parse(text, where);
  } catch (const toml::parse_error& error) {
    // Gives the message the form file:line:column, as in issue.toml:12:7, before the parser's own
    // description.
    const auto& at = error.source().begin;
    throw IssueError(where + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) +
                     ": " + std::string(error.description()));
  }
  RefuseUnknownKeys(table, where);
  Manifest read;
  // Read ahead of the letters, menus and farewell text, which all depend on the page.
  read.code_page = ReadCodePageKey(table, where);
  RefuseLettersOutside(table, text, where, manifest.parent_path(), read.code_page);
  read.menus = ReadMenuTables(table, where, read.code_page);
  read.farewell = ReadFarewell(table, where, read.code_page);
  read.words = ReadWordsKeys(table, where);
  const toml::array* list = table["entry"].as_array();
  if (!list) throw IssueError(where + ": no [[entry]] tables");
  // An issue has its own tree from [[menu]] tables or a raw entry 511.
  read.own_tree = !read.menus.empty();
  // A pass of its own, because the table for entry 511 may stand last while ReadEntryTable needs
  // the answer for the first. Elements that are not tables are passed over here and refused in the
  // loop further down.
  for (const toml::node& node : *list) {
    const toml::table* entry_table = node.as_table();
    // A missing or non-integer index compares unequal and changes nothing. The kind is not looked
    // at: an article at 511 also counts as a tree here, and OwnTreeKindFault then refuses it.
    read.own_tree =
        read.own_tree ||
        (entry_table && (*entry_table)["index"].value_exact<int64_t>() == kMenuTreeSlot);
  }
  // The built-in menus' labels are bytes of the issue's own page, which another page would show
  // as other letters.
  if (read.code_page != charset::kIssuesOwnCodePage && !read.own_tree) {
    // Looking up the key's line relies on ReadCodePageKey giving another page only when the key is
    // there; without it, get returns null.
    throw IssueError(where + ":" + std::to_string(table.get("code_page")->source().begin.line) +
                     ": \"code_page\" needs menus of the issue's own ([[menu]] tables): the "
                     "built-in menus' labels are in the issue's own code page");
  }
  // Sized for the whole directory in both cases. Without an own tree ReadEntryTable stops at entry
  // 60, and the slots above stay empty.
  std::vector<std::optional<ManifestEntry>> by_index(kDirectorySlots);
  for (size_t n = 0; n < list->size(); ++n) {
    const toml::table* entry_table = (*list)[n].as_table();
    if (!entry_table) throw IssueError(where + ": \"entry\" must be an array of tables");
    ManifestEntry entry = ReadEntryTable(*entry_table, n + 1, where, read.own_tree);
    if (by_index[entry.index]) {
      throw IssueError(where + ": entry " + std::to_string(entry.index) + " is named twice");
    }
    by_index[entry.index] = std::move(entry);
  }
  // This test and the two after it refuse a slot that is given twice, once by the manifest's own
  // keys or tables and once by an entry. BuildManifest writes both into the same slot, so without
  // them one would silently replace the other.
  if (!read.menus.empty() && by_index[kMenuTreeSlot]) {
    throw IssueError(where + ": both [[menu]] tables and entry 511 give the issue's menus");
  }
  if (read.words && by_index[kIssueWordsSlot]) {
    throw IssueError(where +
                     ": entry 509 holds the issue's words (its language, banner and code page)");
  }
  if (read.farewell && by_index[kFarewellTextSlot]) {
    throw IssueError(where + ": both \"farewell\" and entry 510 give the farewell text");
  }
  for (int i = 0; i < kDirectorySlots; ++i) {
    // With its own tree an issue must name only the program's own entries, and the rest may have
    // gaps; without one, all of 0-60 must be there.
    const bool required = read.own_tree ? IsProgramEntry(i) : i < kIssueEntryCount;
    if (required && !by_index[i]) {
      throw IssueError(where + ": entry " + std::to_string(i) + " is missing");
    }
    if (!by_index[i]) continue;
    // Copied to each entry so that RawKind can pick the size limits without seeing the manifest.
    by_index[i]->own_tree = read.own_tree;
    read.entries.push_back(*by_index[i]);
  }
  return read;
}

// Gives the [[entry]] tables alone: menus, farewell text and words set by the manifest's own keys
// are left out, though they have been read and checked.
std::vector<ManifestEntry> ReadManifest(const std::filesystem::path& manifest) {
  return ReadWholeManifest(manifest).entries;
}

namespace {

// Every entry built, the menus packed and checked as the program checks them at start-up.
struct BuiltManifest {
  // Filled from both the sources and the manifest's own tables, under slot numbers, so gaps are
  // possible.
  SlotEntries entries;
  std::map<int, std::string> sources;
};

// The order matters: the tree first, since it tells what the other entries are opened as; then
// those entries; then the words and farewell text; and last the check of the tree, which asks for
// the sizes of all of them.
BuiltManifest BuildManifest(const std::filesystem::path& manifest) {
  const std::string where = manifest.string();
  const Manifest read = ReadWholeManifest(manifest);
  const std::filesystem::path folder = manifest.parent_path();
  BuiltManifest built;
  // Outlives the packing because LocatedFault needs it, and because its being set tells later on
  // that the tree came from [[menu]] tables.
  std::optional<PackedMenus> packed;
  if (!read.menus.empty()) {
    packed = PackMenus(read.menus, where);
    built.entries[kMenuTreeSlot] = packed->block;
    built.sources[kMenuTreeSlot] = where;
  }
  // Builds at most one entry, a raw 511. ReadWholeManifest refuses that beside [[menu]] tables, so
  // a packed block is not overwritten.
  for (const ManifestEntry& entry : read.entries) {
    if (entry.index != kMenuTreeSlot) continue;
    built.entries[kMenuTreeSlot] = BuildEntry(entry, folder, read.code_page);
  }
  // Which slots the menus open, and as what. It stays empty with the built-in menus, and then no
  // entry is compared with it.
  const std::map<int, SlotKind> named =
      read.own_tree ? KindsNamedByTree(built.entries[kMenuTreeSlot]) : std::map<int, SlotKind>{};
  for (const ManifestEntry& entry : read.entries) {
    if (entry.index == kMenuTreeSlot) continue;
    built.entries[entry.index] = BuildEntry(entry, folder, read.code_page, named);
    built.sources[entry.index] = SourcePath(entry, folder).string();
    const auto opened = named.find(entry.index);
    if (opened == named.end()) continue;
    // What the entry is: its index's kind for the program's own, else its source's.
    const std::optional<SlotKind> is =
        IsProgramEntry(entry.index) ? SlotKindOf(KindOfEntry(static_cast<uint16_t>(entry.index)))
        : entry.kind == SourceKind::kPicture ? std::optional(SlotKind::kPicture)
        : entry.kind == SourceKind::kArticle ? std::optional(SlotKind::kArticle)
                                             : std::nullopt;
    // For example, a PNG source for a slot that the menus open as an article is refused here,
    // although the picture itself was built without fault.
    if (is && *is != opened->second) {
      throw IssueError(where + ": entry " + std::to_string(entry.index) + " is a " +
                       std::string(SlotKindName(*is)) + ", but the menus open it as " +
                       (opened->second == SlotKind::kPicture ? "a picture" : "an article"));
    }
  }
  if (read.words) {
    // The words take up this slot, so a menu item that opened it would show them as a picture or
    // an article.
    if (named.count(kIssueWordsSlot) != 0) {
      throw IssueError(where + ": the menus open entry 509, which holds the issue's words");
    }
    built.entries[kIssueWordsSlot] = PackIssueWords(*read.words);
    built.sources[kIssueWordsSlot] = where;
  }
  if (read.farewell) {
    built.entries[kFarewellTextSlot] = *read.farewell;
    built.sources[kFarewellTextSlot] = where;
  }
  // The built-in menus are not among the built entries, so there is no tree to check.
  if (!read.own_tree) return built;
  // Takes built by reference and is called only once every slot is filled. A slot at or past
  // kEntrySlots gets the same answer as one that was not built.
  const auto sizes = [&built](uint16_t slot) -> std::optional<uint32_t> {
    const auto found = slot < kEntrySlots ? built.entries.find(slot) : built.entries.end();
    if (found == built.entries.end()) return std::nullopt;
    return static_cast<uint32_t>(found->second.size());
  };
  const std::optional<menutree::TreeFault> fault =
      menutree::CheckMenuTree(built.entries[kMenuTreeSlot], sizes);
  if (fault) {
    throw IssueError(packed ? LocatedFault(read.menus, *packed, *fault, where)
                            : built.sources[kMenuTreeSlot] + ": menu tree: " + fault->Text());
  }
  // Asks with count because operator[] would add an empty entry to an issue that has no farewell
  // text. A raw entry 510 is checked here as well as the manifest's own key.
  if (built.entries.count(kFarewellTextSlot) != 0) {
    const std::string farewell = menutree::FarewellTextFault(built.entries[kFarewellTextSlot]);
    if (!farewell.empty()) {
      throw IssueError(built.sources[kFarewellTextSlot] + ": farewell text: " + farewell);
    }
  }
  return built;
}

}  // namespace

// Stops short of ExpandedIssueFindings, which only BuildIssueFromManifest applies.
SlotEntries BuildEntries(const std::filesystem::path& manifest) {
  return BuildManifest(manifest).entries;
}

std::vector<uint8_t> BuildIssueFromManifest(const std::filesystem::path& manifest) {
  const BuiltManifest built = BuildManifest(manifest);
  // The manifest's own checks name the source or the menu line; whatever passes them is held to
  // the rule that start-up keeps, before a byte is written.
  const std::vector<std::string> refused = ExpandedIssueFindings(built.entries);
  // Only the first finding is reported, even when there are more.
  if (!refused.empty()) {
    throw IssueError(manifest.string() +
                     ": the program would refuse the issue: " + refused.front());
  }
  return BuildIssueInSlots(built.entries, built.sources);
}

// The top keys must precede the first [[entry]], because in TOML a key after a table header
// belongs to that table. The menu tables can follow the entries, as each table begins with a
// header of its own.
std::string ManifestText(const std::vector<ManifestEntry>& entries, const std::string& top_keys,
                         const std::string& menu_tables) {
  std::string text =
      menu_tables.empty()
          ? "# The sources of an issue's entries 0-60; `pelko-issue build` makes the issue file.\n"
          : "# The sources of an issue's entries and its own menus; `pelko-issue build` makes the "
            "issue file.\n";
  text += top_keys;
  for (const ManifestEntry& entry : entries) {
    // The blank line only parts the tables for the reader. generic_string writes forward slashes
    // on every system, so a manifest made on Windows also works elsewhere.
    text += "\n[[entry]]\nindex = " + std::to_string(entry.index) + "\nkind = \"" +
            std::string(SourceKindName(entry.kind)) +
            "\"\nsource = " + Quoted(entry.source.generic_string()) + "\n";
  }
  return text + menu_tables;
}

}  // namespace pelko::issue
