// The headless script of a reader's whole visit to an issue with the built-in menu tree.
#pragma once

#include <string>

#include "tools/issue/file/issue_file.h"

namespace pelko::bench {

// page_through: every article paged to its last page and back to its first before it is left.
std::string TourScript(const issue::ReadIssue& issue, bool page_through);

}  // namespace pelko::bench
