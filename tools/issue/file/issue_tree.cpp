// The issue's own tree or the built-in one.
#include "tools/issue/file/issue_tree.h"

#include "issue_format/built_in_issue.h"

namespace pelko::issue {

std::vector<menutree::MenuRecord> MenuRecordsOf(const ReadIssue& issue) {
  const ReadEntry* own_tree = issue.InSlot(kMenuTreeSlot);
  return own_tree ? menutree::ReadMenuRecords(own_tree->expanded) : menutree::BuiltInMenuRecords();
}

}  // namespace pelko::issue
