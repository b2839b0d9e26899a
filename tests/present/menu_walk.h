// Finding the built-in menus and their items by record number and label, for tests that
// click their way through the tree.
#pragma once

#include <string>

#include "issue_format/built_in_issue.h"

namespace pelko::test {

// Record 1 to 8 of the tree.
const menutree::MenuRecord& TreeRecord(int number);

// The item of that record whose label decodes to this UTF-8 text; fails the test if none does.
const menutree::ItemRecord& TreeItem(int record_number, const std::string& label);

}  // namespace pelko::test
