// The menu tree an issue is served: the one it carries in its own slot, else the built-in one.
#pragma once

#include <vector>

#include "issue_format/menu_records.h"
#include "tools/issue/file/issue_file.h"

namespace pelko::issue {

// The records of a playable issue's tree, in block order.
std::vector<menutree::MenuRecord> MenuRecordsOf(const ReadIssue& issue);

}  // namespace pelko::issue
