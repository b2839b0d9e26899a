// The manifest's keys and the refusal of every other.
#include "tools/issue/manifest/manifest_keys.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

// Holds a parsed manifest's keys to one list, kKeys, and reports all strangers in a single
// IssueError. RefuseUnknownKeys walks the top level, then the entries, then the menus with their
// items, and passes each table to CollectUnknown together with the table name that kKeys lists it
// under. CollectUnknown appends to one shared vector, and Suggestion words the hint with the help
// of EditDistance. Only key names are judged here; values and wrongly shaped tables pass through
// untouched.
constexpr std::string_view kTop = "", kEntry = "[[entry]]", kMenu = "[[menu]]",
                           kItem = "[[menu.item]]";

// The order shows in messages: Suggestion lists a table's keys in this order, lets the earlier of
// two equally near keys win, and names the first table that holds a misplaced key. So "picture"
// inside [[entry]] is said to belong in [[menu]], not [[menu.item]].
constexpr std::array kKeys = {
    ManifestKey{kTop, "language"},  ManifestKey{kTop, "code_page"}, ManifestKey{kTop, "banner"},
    ManifestKey{kTop, "farewell"},  ManifestKey{kTop, "entry"},     ManifestKey{kTop, "menu"},
    ManifestKey{kEntry, "index"},   ManifestKey{kEntry, "kind"},    ManifestKey{kEntry, "source"},
    ManifestKey{kMenu, "id"},       ManifestKey{kMenu, "picture"},  ManifestKey{kMenu, "title"},
    ManifestKey{kMenu, "title_at"}, ManifestKey{kMenu, "colour"},   ManifestKey{kMenu, "item"},
    ManifestKey{kItem, "label"},    ManifestKey{kItem, "at"},       ManifestKey{kItem, "article"},
    ManifestKey{kItem, "picture"},  ManifestKey{kItem, "menu"},     ManifestKey{kItem, "back"},
};

// The fewest single-letter insertions, deletions and changes that turn a into b.
size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the distance table is enough: after pass i, row[j] is the distance from the first i
  // bytes of a to the first j bytes of b.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Keeps the previous pass's value for j - 1, which row[j - 1] no longer holds once it is
    // overwritten.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string TableName(std::string_view table) {
  return table.empty() ? "at the top of the manifest" : "in " + std::string(table);
}

// The suggestion for an unknown key: the nearest key of its own table, if few letters away,
// else the table where a key of that name stands, else the table's keys.
std::string Suggestion(std::string_view key, std::string_view table) {
  const ManifestKey* nearest = nullptr;
  size_t distance = 0;
  std::string keys;
  for (const ManifestKey& known : kKeys) {
    if (known.table != table) continue;
    keys += (keys.empty() ? "" : ", ") + std::string(known.key);
    const size_t d = EditDistance(key, known.key);
    if (!nearest || d < distance) nearest = &known, distance = d;
  }
  // Two edits are allowed for short keys and a third of the length from nine letters on, so
  // "color" finds "colour" at distance 1.
  if (nearest && distance <= std::max<size_t>(2, key.size() / 3)) {
    return "did you mean \"" + std::string(nearest->key) + "\"?";
  }
  // CollectUnknown sends only keys that their own table lacks, so a match here is in another
  // table.
  for (const ManifestKey& known : kKeys) {
    if (known.key == key) return "\"" + std::string(key) + "\" belongs " + TableName(known.table);
  }
  return "the keys here are " + keys;
}

struct UnknownKey {
  size_t line;
  std::string text;
};

void CollectUnknown(const toml::table& table, std::string_view name, const std::string& where,
                    std::vector<UnknownKey>& unknown) {
  for (const auto& entry : table) {
    const toml::key& key = entry.first;  // a structured binding, clang 14 cannot capture
    const bool known = std::any_of(kKeys.begin(), kKeys.end(), [&](const ManifestKey& k) {
      return k.table == name && k.key == key.str();
    });
    if (known) continue;
    const size_t line = key.source().begin.line;
    unknown.push_back({line, where + ":" + std::to_string(line) + ": unknown key \"" +
                                 std::string(key.str()) + "\" " + TableName(name) + "; " +
                                 Suggestion(key.str(), name)});
  }
}

// The tables of an array of tables; anything else the reader refuses in its own words.
std::vector<const toml::table*> TablesOf(const toml::table& table, std::string_view key) {
  std::vector<const toml::table*> tables;
  const toml::array* list = table[key].as_array();
  for (size_t i = 0; list && i < list->size(); ++i) {
    if (const toml::table* each = (*list)[i].as_table()) tables.push_back(each);
  }
  return tables;
}

}  // namespace

std::span<const ManifestKey> ManifestKeys() {
  return kKeys;
}

void RefuseUnknownKeys(const toml::table& manifest, const std::string& where) {
  std::vector<UnknownKey> unknown;
  CollectUnknown(manifest, kTop, where, unknown);
  for (const toml::table* entry : TablesOf(manifest, "entry")) {
    CollectUnknown(*entry, kEntry, where, unknown);
  }
  for (const toml::table* menu : TablesOf(manifest, "menu")) {
    CollectUnknown(*menu, kMenu, where, unknown);
    for (const toml::table* item : TablesOf(*menu, "item")) {
      CollectUnknown(*item, kItem, where, unknown);
    }
  }
  if (unknown.empty()) return;
  // The walk goes by kind of table, not by place in the text, so the lines come out of order. The
  // stable sort keeps keys that share a line, as in an inline table, in the order they were found.
  std::stable_sort(unknown.begin(), unknown.end(),
                   [](const UnknownKey& a, const UnknownKey& b) { return a.line < b.line; });
  std::string text;
  for (const UnknownKey& key : unknown) text += (text.empty() ? "" : "\n") + key.text;
  throw IssueError(text);
}

}  // namespace pelko::issue
