// An issue's own menus in its manifest: [[menu]] tables, each with its [[menu.item]] tables, and
// the farewell text; packed into the MenuTree block and its farewell entry, and written back.
//
//   [[menu]]                     the first is the top menu
//   id = "top"                   what items name to open it
//   picture = 5                  the entry of its 320x200 picture
//   title = "My magazine"        optional; at title_at = [x, y], default [8, 5]
//   colour = 15                  the palette index of its texts, default 15
//
//   [[menu.item]]
//   label = "Read me"
//   at = [96, 50]                or "auto" (the default): see AutoPosition
//   article = 7                  or picture = 34, menu = "id", back = true
//
//   farewell = """..."""         optional: the farewell screen's rows, at most 25 of 80
#pragma once

#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "issue_format/menu_records.h"
#include "issue_format/menu_tree_check.h"

namespace pelko::issue {

struct MenuItemSource {
  size_t line = 0;
  std::string label;                                // the issue's code page
  std::optional<std::pair<uint16_t, uint16_t>> at;  // none: laid out automatically
  uint8_t action = menutree::kActionBack;
  std::string menu;    // a sub-menu's id
  uint16_t entry = 0;  // an article's or a picture's entry
};

struct MenuSource {
  size_t line = 0;
  std::string id;
  uint16_t picture = 0;
  std::string title;  // the issue's code page
  uint16_t title_x = 8, title_y = 5;
  uint8_t colour = 15;
  std::vector<MenuItemSource> items;
};

// The [[menu]] tables of a manifest (none for an issue served the built-in tree), their texts in
// the code page numbered code_page (charset::IssueTextPage). Throws IssueError as
// "where:line: what" for every mistake in them.
std::vector<MenuSource> ReadMenuTables(const toml::table& manifest, const std::string& where,
                                       int code_page);

// The farewell text, in the code page with its row breaks and NUL, if the manifest has one.
std::optional<std::vector<uint8_t>> ReadFarewell(const toml::table& manifest,
                                                 const std::string& where, int code_page);

// Where an automatic item stands. The k-th item of a menu without a position (back items not
// counted) is centred on the screen at row 40 + 20k, as the built-in tree spaces its lists; an
// automatic back item stands at row 180 with its frame ending at column 316, as every built-in
// "<<" does.
std::pair<uint16_t, uint16_t> AutoPosition(const MenuItemSource& item, int k);

struct PackedMenus {
  std::vector<menutree::MenuRecord> records;  // positions and sub-menu arguments resolved
  std::vector<uint8_t> block;
};
PackedMenus PackMenus(const std::vector<MenuSource>& menus, const std::string& where);

// The tree's fault told at the manifest's line of the menu or item it lies in.
std::string LocatedFault(const std::vector<MenuSource>& menus, const PackedMenus& packed,
                         const menutree::TreeFault& fault, const std::string& where);

// The manifest tables that pack back into exactly this block, or nothing when its texts have no
// UTF-8 form that encodes back to the same bytes in the code page.
std::optional<std::string> MenuTablesText(std::span<const uint8_t> tree, int code_page);
std::optional<std::string> FarewellKeyText(std::span<const uint8_t> farewell, int code_page);

}  // namespace pelko::issue
