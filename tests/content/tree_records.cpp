// Keeps the records of the built-in tree for the whole test program.
#include "tests/content/tree_records.h"

#include <gtest/gtest.h>

namespace pelko::test {

const std::vector<menutree::MenuRecord>& TreeMenus() {
  static const std::vector<menutree::MenuRecord> menus = menutree::BuiltInMenuRecords();
  return menus;
}

const menutree::MenuRecord& TreeMenuAt(uint16_t position) {
  return MenuAt(TreeMenus(), position);
}

const menutree::MenuRecord& MenuAt(const std::vector<menutree::MenuRecord>& menus,
                                   uint16_t position) {
  for (const menutree::MenuRecord& menu : menus) {
    if (menu.position == position) return menu;
  }
  ADD_FAILURE() << "no menu record at position " << position;
  return menus.front();
}

}  // namespace pelko::test
