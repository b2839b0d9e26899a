// The menu tree built into the program, read back once from its packed block: what the content
// tests check the pictures against and click their way through.
#pragma once

#include <cstdint>
#include <vector>

#include "issue_format/built_in_issue.h"

namespace pelko::test {

// Records in block order.
const std::vector<menutree::MenuRecord>& TreeMenus();
// The record at this position of the block; fails the test if none starts there.
const menutree::MenuRecord& TreeMenuAt(uint16_t position);
// The same in any tree's records.
const menutree::MenuRecord& MenuAt(const std::vector<menutree::MenuRecord>& menus,
                                   uint16_t position);

}  // namespace pelko::test
