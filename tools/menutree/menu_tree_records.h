// The packed MenuTree block read back into records, one per menu, in block order.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "present/menu.h"
#include "present/menu_tree.h"

namespace pelko::menutree {

// What the records mean to the menu engine, for the tools that follow the tree without it.
using ::pelko::kActionArticle;
using ::pelko::kActionBack;
using ::pelko::kActionPicture;
using ::pelko::kActionSubMenu;
using ::pelko::kHotspotSlots;  // items past these are drawn but never chosen
using ::pelko::kTopMenuPosition;

struct ItemRecord {
  uint16_t x = 0;
  uint16_t y = 0;
  std::string label;  // the code page
  uint8_t action = 0;
  uint16_t argument = 0;
};

struct MenuRecord {
  uint16_t position = 0;  // in the block
  uint8_t text_colour = 0;
  uint16_t picture = 0;
  uint16_t title_x = 0;
  uint16_t title_y = 0;
  std::string title;  // the code page; empty for a menu without one
  std::vector<ItemRecord> items;
};

// A record that runs past the end of its block.
class MalformedMenuTree : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads records front to back until the block is used up; throws MalformedMenuTree, naming the
// record's position, on one that the block ends inside.
std::vector<MenuRecord> ReadMenuRecords(std::span<const uint8_t> block);

// The records of the tree built into the program.
std::vector<MenuRecord> ReadBuiltInMenuTree();

// The box that DrawLabel leaves around a text of this many characters at (x, y), edges
// included: two pixels above and left of the first cell, the cells' full width and height.
struct TextBox {
  int left, top, right, bottom;
};
TextBox BoxOfText(int x, int y, size_t length);

// The pixel at the middle of an item's character cells: where a click surely lands on it.
inline int CentreX(const ItemRecord& item) {
  return item.x + 4 * static_cast<int>(item.label.size());
}
inline int CentreY(const ItemRecord& item) {
  return item.y + 8;
}

}  // namespace pelko::menutree
