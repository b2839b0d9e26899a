// Reading, packing and writing back an issue's own menus.
#include "tools/issue/manifest/manifest_menus.h"

#include <map>
#include <set>

#include "charset/code_pages.h"
#include "issue_format/built_in_issue.h"
#include "issue_format/overlay_layout.h"
#include "tools/issue/sources/article_text.h"
#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

// Carries an issue's menus and farewell text from TOML to the bytes of an entry, and back.
// ReadMenuTables turns the tables into MenuSource values and checks them against each other;
// PackMenus then makes one record for each menu, in the same order, and links them by position.
// LocatedFault relies on that shared order to trace a fault in the packed records to the author's
// line. MenuTablesText and FarewellKeyText go the other way, and return nothing when the
// manifest's keys cannot express the bytes. Texts are UTF-8 in the manifest and in the issue's
// code page everywhere else.
constexpr uint16_t kScreenWidth = 320;
constexpr uint16_t kFirstAutoRow = 40, kAutoRowStep = 20;
constexpr uint16_t kBackRow = 180, kBackFrameRight = 316;

size_t LineOf(const toml::node& node) {
  return node.source().begin.line;
}

// "where:line: " for a node of the manifest.
std::string At(const std::string& where, const toml::node& node) {
  return where + ":" + std::to_string(LineOf(node)) + ": ";
}

std::string MenuName(const MenuSource& menu) {
  return "menu \"" + menu.id + "\"";
}

// A missing key takes the fallback if there is one; a key that is present must be a true TOML
// integer within the range, fallback or not, as value_exact converts nothing.
int64_t IntegerIn(const toml::table& table, const char* key, int64_t lowest, int64_t highest,
                  const std::string& at, std::optional<int64_t> otherwise = std::nullopt) {
  const toml::node* node = table.get(key);
  if (!node) {
    if (otherwise) return *otherwise;
    throw IssueError(at + "no integer \"" + key + "\"");
  }
  const std::optional<int64_t> value = node->value_exact<int64_t>();
  if (!value || *value < lowest || *value > highest) {
    throw IssueError(at + "\"" + key + "\" must be an integer from " + std::to_string(lowest) +
                     " to " + std::to_string(highest));
  }
  return *value;
}

// Returns the text already encoded in the code page. A missing optional key gives an empty string,
// just as an empty value would.
std::string TextIn(const toml::table& table, const char* key, const std::string& at, bool required,
                   int code_page) {
  const toml::node* node = table.get(key);
  if (!node) {
    if (required) throw IssueError(at + "no \"" + key + "\"");
    return {};
  }
  const std::optional<std::string> text = node->value_exact<std::string>();
  if (!text) throw IssueError(at + "\"" + key + "\" must be a string");
  // Drops the ": " that ends the prefix before naming the key: "m.toml:12: " becomes "m.toml:12:
  // label".
  return TextInCodePage(*text, at.substr(0, at.size() - 2) + ": " + key, code_page);
}

// [x, y] in screen coordinates.
std::pair<uint16_t, uint16_t> Position(const toml::node& node, const std::string& key,
                                       const std::string& at) {
  const toml::array* pair = node.as_array();
  // Anything but an array of exactly two integers gives no value, so the one test below covers
  // every wrong shape as well as the range.
  const auto coordinate = [&](size_t k) -> std::optional<int64_t> {
    if (!pair || pair->size() != 2) return std::nullopt;
    return (*pair)[k].value_exact<int64_t>();
  };
  const std::optional<int64_t> x = coordinate(0), y = coordinate(1);
  // The bounds are those of the 16-bit fields, not of the screen, and x stops one short of the
  // highest value. MenuTablesText likewise turns down an item whose x is kMenuEndMark.
  if (!x || !y || *x < 0 || *y < 0 || *x > 0xFFFE || *y > 0xFFFF) {
    throw IssueError(at + "\"" + key + "\" must be [x, y] in screen pixels" +
                     (key == "at" ? " or \"auto\"" : ""));
  }
  return {static_cast<uint16_t>(*x), static_cast<uint16_t>(*y)};
}

MenuItemSource ReadItem(const toml::table& table, const std::string& where, int code_page) {
  const std::string at = At(where, table);
  MenuItemSource item;
  item.line = LineOf(table);
  item.label = TextIn(table, "label", at, /*required=*/true, code_page);
  if (const toml::node* position = table.get("at")) {
    // "auto" and a missing key both leave item.at empty, which tells PackMenus to choose the
    // place. Any other string goes to Position, which refuses it.
    if (position->value_exact<std::string>() != "auto") item.at = Position(*position, "at", at);
  }
  // Each action key that is present adds one, so an item with none and an item with two are both
  // refused below, and it does not matter that a later key overwrites item.action.
  int actions = 0;
  if (const toml::node* menu = table.get("menu")) {
    const std::optional<std::string> id = menu->value_exact<std::string>();
    if (!id || id->empty()) throw IssueError(at + "\"menu\" must be a menu's id");
    // Only the id is kept here, because the menu it names may stand further down; PackMenus turns
    // it into a position.
    item.action = menutree::kActionSubMenu;
    item.menu = *id;
    ++actions;
  }
  for (const auto& [key, action] : {std::pair{"article", menutree::kActionArticle},
                                    std::pair{"picture", menutree::kActionPicture}}) {
    if (!table.contains(key)) continue;
    item.action = action;
    item.entry = static_cast<uint16_t>(IntegerIn(table, key, 0, kEntrySlots - 1, at));
    ++actions;
  }
  if (const toml::node* back = table.get("back")) {
    // "back = false" is refused rather than read as no action.
    if (back->value_exact<bool>() != true) throw IssueError(at + "\"back\" must be true");
    item.action = menutree::kActionBack;
    ++actions;
  }
  if (actions != 1) {
    throw IssueError(at + "an item needs exactly one of menu, article, picture, back");
  }
  return item;
}

MenuSource ReadMenu(const toml::table& table, const std::string& where, int code_page) {
  const std::string at = At(where, table);
  MenuSource menu;
  menu.line = LineOf(table);
  // A missing id, one that is not a string and an empty one all get the same message.
  const std::optional<std::string> id = table["id"].value_exact<std::string>();
  if (!id || id->empty()) throw IssueError(at + "no \"id\" string");
  menu.id = *id;
  // No fallback is passed, so every menu must name its picture, while title, title_at and colour
  // may be left out.
  menu.picture = static_cast<uint16_t>(IntegerIn(table, "picture", 0, kEntrySlots - 1, at));
  menu.title = TextIn(table, "title", at, /*required=*/false, code_page);
  if (const toml::node* position = table.get("title_at")) {
    std::tie(menu.title_x, menu.title_y) = Position(*position, "title_at", at);
  }
  menu.colour = static_cast<uint8_t>(IntegerIn(table, "colour", 0, 255, at, 15));
  const toml::node* items = table.get("item");
  const toml::array* list = items ? items->as_array() : nullptr;
  // Covers a missing key, a value that is not an array and an empty array, so a menu that gets
  // past this has at least one item.
  if (!list || list->empty()) throw IssueError(at + MenuName(menu) + " has no [[menu.item]]");
  for (const toml::node& node : *list) {
    const toml::table* item = node.as_table();
    if (!item) throw IssueError(At(where, node) + "\"item\" must be an array of tables");
    menu.items.push_back(ReadItem(*item, where, code_page));
  }
  return menu;
}

// A TOML basic string of UTF-8 text; row breaks as \n.
std::string TomlString(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return quoted + "\"";
}

// A TOML multi-line basic string, one row a line, as an author writes the farewell text.
std::string TomlRows(const std::string& rows) {
  std::string quoted = "\"\"\"\n";  // the line break right after the quotes is not the text's
  for (const char c : rows) {
    // Escaping each quote also keeps three in a row within the text from closing the string.
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"\"\"";
}

std::string Utf8Of(const std::string& bytes, int code_page) {
  return charset::DecodeToUtf8(bytes, charset::IssueTextPage(code_page));
}

// An entry that one item opens as a picture and another as an article would show garbage in one
// of the two: refused at the second, naming the first.
void RefuseEntriesOpenedTwoWays(const std::vector<MenuSource>& menus, const std::string& where) {
  struct Opening {
    bool picture;
    size_t line;
    std::string place;
  };
  // The earliest opening of each entry; try_emplace leaves it in place when the entry comes up
  // again, so a later clash can name it.
  std::map<uint16_t, Opening> first;
  const auto open = [&](uint16_t entry, const Opening& opening) {
    const auto [found, fresh] = first.try_emplace(entry, opening);
    if (fresh || found->second.picture == opening.picture) return;
    const auto as = [](bool picture) { return picture ? "a picture" : "an article"; };
    throw IssueError(where + ":" + std::to_string(opening.line) + ": " + opening.place +
                     ": entry " + std::to_string(entry) + " is opened here as " +
                     as(opening.picture) + " and as " + as(found->second.picture) + " at line " +
                     std::to_string(found->second.line) + " (" + found->second.place + ")");
  };
  for (const MenuSource& menu : menus) {
    // A menu's own picture counts as an opening too, so an item cannot open that entry as an
    // article.
    open(menu.picture, {true, menu.line, MenuName(menu)});
    for (size_t i = 0; i < menu.items.size(); ++i) {
      const MenuItemSource& item = menu.items[i];
      if (item.action != menutree::kActionPicture && item.action != menutree::kActionArticle) {
        continue;
      }
      open(item.entry, {item.action == menutree::kActionPicture, item.line,
                        MenuName(menu) + ", item " + std::to_string(i + 1)});
    }
  }
}

// A fault as the author wrote the menus: a cycle names the menus by their ids, where the program
// names the record's offset in the block ("sub-menu at 0 is already open above it").
std::string InAuthorsWords(const menutree::TreeFault& fault, const MenuSource& menu) {
  // Recognises a cycle by the fault's wording alone. If menutree words it differently, the fault
  // is passed on as it stands.
  const bool cycle =
      fault.what.starts_with("sub-menu at ") && fault.what.ends_with(" is already open above it");
  // Items are counted from 1 and 0 means the menu itself, in which case there is no item whose
  // target could be named.
  if (!cycle || fault.item == 0) return fault.what;
  return "menu \"" + menu.items[fault.item - 1].menu + "\" opens itself through \"" + menu.id +
         "\"";
}

}  // namespace

std::vector<MenuSource> ReadMenuTables(const toml::table& manifest, const std::string& where,
                                       int code_page) {
  const toml::node* node = manifest.get("menu");
  if (!node) return {};
  const toml::array* list = node->as_array();
  if (!list) throw IssueError(At(where, *node) + "\"menu\" must be an array of tables");
  std::vector<MenuSource> menus;
  std::set<std::string> ids;
  for (const toml::node& entry : *list) {
    const toml::table* table = entry.as_table();
    if (!table) throw IssueError(At(where, entry) + "\"menu\" must be an array of tables");
    menus.push_back(ReadMenu(*table, where, code_page));
    if (!ids.insert(menus.back().id).second) {
      throw IssueError(At(where, entry) + MenuName(menus.back()) + " is named twice");
    }
  }
  // Needs a pass of its own: an item may name a menu that is declared after it, so all ids must be
  // collected first.
  for (const MenuSource& menu : menus) {
    for (const MenuItemSource& item : menu.items) {
      if (item.action == menutree::kActionSubMenu && ids.count(item.menu) == 0) {
        throw IssueError(where + ":" + std::to_string(item.line) + ": no menu has the id \"" +
                         item.menu + "\"");
      }
    }
  }
  RefuseEntriesOpenedTwoWays(menus, where);
  return menus;
}

std::optional<std::vector<uint8_t>> ReadFarewell(const toml::table& manifest,
                                                 const std::string& where, int code_page) {
  const toml::node* node = manifest.get("farewell");
  if (!node) return std::nullopt;
  const std::optional<std::string> text = node->value_exact<std::string>();
  if (!text) throw IssueError(At(where, *node) + "\"farewell\" must be a string");
  std::vector<uint8_t> bytes;
  size_t start = 0;
  // Runs one step past the last character so that the final row, which no line break ends, is
  // written too. "A\nB" becomes A, kFarewellNextRow, B, kFarewellEnd.
  for (size_t end = 0; end <= text->size(); ++end) {
    if (end < text->size() && (*text)[end] != '\n') continue;
    // start is 0 only for the first row, so the mark goes between rows, and a line break at the
    // very end leaves an empty last row.
    if (start > 0) bytes.push_back(kFarewellNextRow);
    // Converting row by row keeps the line breaks out of TextInCodePage.
    const std::string row = TextInCodePage(std::string_view(*text).substr(start, end - start),
                                           At(where, *node) + "farewell", code_page);
    bytes.insert(bytes.end(), row.begin(), row.end());
    start = end + 1;
  }
  bytes.push_back(kFarewellEnd);
  const std::string fault = menutree::FarewellTextFault(bytes);
  if (!fault.empty()) throw IssueError(At(where, *node) + "farewell: " + fault);
  return bytes;
}

// Centres a label on its row, or sets a back item against the right edge. For a text 100 pixels
// wide, x is (320 - 100) / 2 = 110, or 316 - 100 = 216 for back; k = 2 gives row 80. A label too
// wide for the screen starts at 0 instead of wrapping to a large unsigned number.
std::pair<uint16_t, uint16_t> AutoPosition(const MenuItemSource& item, int k) {
  const int width = menutree::WidthOfText(item.label.size());
  if (item.action == menutree::kActionBack) {
    return {static_cast<uint16_t>(std::max(0, kBackFrameRight - width)), kBackRow};
  }
  return {static_cast<uint16_t>(std::max(0, (kScreenWidth - width) / 2)),
          static_cast<uint16_t>(kFirstAutoRow + kAutoRowStep * k)};
}

// Works in two passes, since a sub-menu item needs the position of a record that may come later.
// The first fills the records and the second writes positions and links. Expects menus that
// ReadMenuTables has checked.
PackedMenus PackMenus(const std::vector<MenuSource>& menus, const std::string& where) {
  PackedMenus packed;
  std::map<std::string, size_t> numbers;
  for (const MenuSource& menu : menus) {
    numbers[menu.id] = packed.records.size();
    menutree::MenuRecord& record = packed.records.emplace_back();
    record.text_colour = menu.colour;
    record.picture = menu.picture;
    record.title_x = menu.title_x;
    record.title_y = menu.title_y;
    record.title = menu.title;
    int automatic = 0;
    for (const MenuItemSource& item : menu.items) {
      const auto [x, y] = item.at ? *item.at : AutoPosition(item, automatic);
      // Only items placed here as ordinary rows use up a row: with a fixed item between two
      // automatic ones, those two still stand at 40 and 60.
      if (!item.at && item.action != menutree::kActionBack) ++automatic;
      // For a sub-menu item the argument is not yet meaningful; the second pass overwrites it.
      record.items.push_back({x, y, item.label, item.action, item.entry});
    }
  }
  const std::vector<uint16_t> positions = menutree::PackedPositions(packed.records);
  size_t size = 0;
  for (const menutree::MenuRecord& record : packed.records) size += PackedSize(record);
  // Checked before the block is packed, so that menus too large for an entry are refused with
  // their size.
  if (size > kBufferSize) {
    throw IssueError(where + ": the menus take " + Grouped(size) + " bytes, more than the " +
                     Grouped(kBufferSize) + " of an entry");
  }
  for (size_t r = 0; r < menus.size(); ++r) {
    packed.records[r].position = positions[r];
    for (size_t i = 0; i < menus[r].items.size(); ++i) {
      if (menus[r].items[i].action != menutree::kActionSubMenu) continue;
      // The at() finds every id because ReadMenuTables has refused items that name an unknown
      // menu.
      packed.records[r].items[i].argument = positions[numbers.at(menus[r].items[i].menu)];
    }
  }
  packed.block = menutree::PackMenuRecords(packed.records);
  return packed;
}

std::string LocatedFault(const std::vector<MenuSource>& menus, const PackedMenus& packed,
                         const menutree::TreeFault& fault, const std::string& where) {
  // A fault that belongs to no record skips the loop and is told for the menus as a whole.
  for (size_t r = 0; fault.record && r < packed.records.size(); ++r) {
    if (packed.records[r].position != *fault.record) continue;
    const MenuSource& menu = menus[r];
    // fault.item counts from 1, so item 2 is menu.items[1], and 0 points at the menu's own line.
    const size_t line = fault.item == 0 ? menu.line : menu.items[fault.item - 1].line;
    const std::string place =
        MenuName(menu) + (fault.item == 0 ? "" : ", item " + std::to_string(fault.item));
    return where + ":" + std::to_string(line) + ": " + place + ": " + InAuthorsWords(fault, menu);
  }
  return where + ": menus: " + fault.Text();
}

std::optional<std::string> MenuTablesText(std::span<const uint8_t> tree, int code_page) {
  std::vector<menutree::MenuRecord> records;
  try {
    records = menutree::ReadMenuRecords(tree);
  } catch (const menutree::MalformedMenuTree&) {
    return std::nullopt;
  }
  // Names are made up from the order of the records, "top", "menu2", "menu3", and keyed by
  // position because that is what a sub-menu item's argument holds.
  std::map<uint16_t, std::string> ids;
  for (size_t r = 0; r < records.size(); ++r) {
    ids[records[r].position] = r == 0 ? "top" : "menu" + std::to_string(r + 1);
  }
  std::string text;
  // Accepts a text only if its UTF-8 form encodes to the very same bytes. A byte that decodes to a
  // letter with another code, or with none, would otherwise change when the manifest is built.
  const auto utf8 = [code_page](const std::string& bytes) -> std::optional<std::string> {
    const std::string back = Utf8Of(bytes, code_page);
    try {
      if (TextInCodePage(back, "", code_page) == bytes) return back;
    } catch (const IssueError&) {
    }
    return std::nullopt;
  };
  for (const menutree::MenuRecord& record : records) {
    const std::optional<std::string> title = utf8(record.title);
    if (!title) return std::nullopt;
    text += "\n[[menu]]\nid = \"" + ids[record.position] +
            "\"\npicture = " + std::to_string(record.picture) + "\ntitle = " + TomlString(*title) +
            "\ntitle_at = [" + std::to_string(record.title_x) + ", " +
            std::to_string(record.title_y) + "]\ncolour = " + std::to_string(record.text_colour) +
            "\n";
    for (const menutree::ItemRecord& item : record.items) {
      const std::optional<std::string> label = utf8(item.label);
      if (!label || item.x == menutree::kMenuEndMark) return std::nullopt;
      text += "\n  [[menu.item]]\n  label = " + TomlString(*label) + "\n  at = [" +
              std::to_string(item.x) + ", " + std::to_string(item.y) + "]\n  ";
      switch (item.action) {
        case menutree::kActionBack:
          // "back = true" has no room for an argument, so one that is not 0 would be lost.
          if (item.argument != 0) return std::nullopt;
          text += "back = true\n";
          break;
        case menutree::kActionSubMenu:
          // The position must be the start of a record that was read, as no other has an id to
          // write.
          if (ids.count(item.argument) == 0) return std::nullopt;
          text += "menu = \"" + ids[item.argument] + "\"\n";
          break;
        case menutree::kActionPicture:
          text += "picture = " + std::to_string(item.argument) + "\n";
          break;
        case menutree::kActionArticle:
          text += "article = " + std::to_string(item.argument) + "\n";
          break;
        default:
          return std::nullopt;  // an action the engine takes as an article, which packs as 2
      }
    }
  }
  return text;
}

std::optional<std::string> FarewellKeyText(std::span<const uint8_t> farewell, int code_page) {
  std::string rows, row;
  size_t at = 0;
  for (; at < farewell.size() && farewell[at] != kFarewellEnd; ++at) {
    if (farewell[at] == kFarewellNextRow) {
      rows += Utf8Of(row, code_page) + "\n";
      row.clear();
    } else {
      row.push_back(static_cast<char>(farewell[at]));
    }
  }
  rows += Utf8Of(row, code_page);
  // The end mark must be the last byte: with no mark the loop leaves at equal to the size, and
  // with bytes behind the mark at + 1 falls short of it.
  if (at + 1 != farewell.size()) return std::nullopt;  // no NUL, or bytes behind it
  try {
    // Proves the text by reading it back as a manifest would be read. The parsed table is a
    // temporary that lives until the end of this statement, long enough for ReadFarewell, which
    // returns its own bytes.
    const std::optional<std::vector<uint8_t>> back =
        ReadFarewell(*toml::parse("farewell = " + TomlRows(rows)).as_table(), "", code_page);
    if (!back || *back != std::vector<uint8_t>(farewell.begin(), farewell.end())) {
      return std::nullopt;
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return "\nfarewell = " + TomlRows(rows) + "\n";
}

}  // namespace pelko::issue
