// Looks up the built-in menus and their items by number and label.
#include "tests/present/menu_walk.h"

#include <gtest/gtest.h>

#include <vector>

#include "charset/code_pages.h"

namespace pelko::test {

// Fetches the built-in records once, on first use, and returns references into that static list,
// so a caller may keep a record or item for the rest of the run.
const menutree::MenuRecord& TreeRecord(int number) {
  static const std::vector<menutree::MenuRecord> records = menutree::BuiltInMenuRecords();
  return records.at(static_cast<size_t>(number - 1));
}

const menutree::ItemRecord& TreeItem(int record_number, const std::string& label) {
  for (const menutree::ItemRecord& item : TreeRecord(record_number).items) {
    if (charset::DecodeToUtf8(item.label, charset::IssueCodePage()) == label) return item;
  }
  ADD_FAILURE() << "no item \"" << label << "\" in record " << record_number;
  // ADD_FAILURE does not leave the function, so a reference to an empty item is still needed.
  static const menutree::ItemRecord kNone;
  return kNone;
}

}  // namespace pelko::test
