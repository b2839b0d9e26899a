// Looks up the built-in menus and their items by number and label.
#include "tests/menu/menu_walk.h"

#include <gtest/gtest.h>

#include <vector>

#include "charset/code_pages.h"

namespace pelko::test {

const DecodedRecord& TreeRecord(int number) {
  static const std::vector<DecodedRecord> records = DecodeMenuTree();
  return records.at(static_cast<size_t>(number - 1));
}

const DecodedItem& TreeItem(int record_number, const std::string& label) {
  for (const DecodedItem& item : TreeRecord(record_number).items) {
    if (charset::DecodeToUtf8(item.label, charset::IssueCodePage()) == label) return item;
  }
  ADD_FAILURE() << "no item \"" << label << "\" in record " << record_number;
  static const DecodedItem kNone;
  return kNone;
}

}  // namespace pelko::test
