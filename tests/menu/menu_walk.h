// Finding the built-in menus and their items by record number and label, and where to click
// them, for tests that click their way through the tree.
#pragma once

#include <string>

#include "tools/menutree/menu_tree_records.h"

namespace pelko::test {

// Record 1 to 8 of the tree.
const menutree::MenuRecord& TreeRecord(int number);

// The item of that record whose label decodes to this UTF-8 text; fails the test if none does.
const menutree::ItemRecord& TreeItem(int record_number, const std::string& label);

// The pixel at the middle of an item's character cells.
inline int CentreX(const menutree::ItemRecord& item) {
  return item.x + 4 * static_cast<int>(item.label.size());
}
inline int CentreY(const menutree::ItemRecord& item) {
  return item.y + 8;
}

}  // namespace pelko::test
