// The headless script of a reader's whole visit to an issue with the built-in menu tree.
#pragma once

#include <string>

#include "tools/issue/issue_file.h"

namespace pelko::bench {

std::string TourScript(const issue::ReadIssue& issue);

}  // namespace pelko::bench
