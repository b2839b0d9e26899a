// The message of the IssueError that a piece of the tool throws, for tests of its messages.
#pragma once

#include <functional>
#include <string>

#include "tools/issue/sources/files.h"

namespace pelko::issue {

// "no error" when run throws none.
inline std::string ErrorOf(const std::function<void()>& run) {
  try {
    run();
  } catch (const IssueError& error) {
    return error.what();
  }
  return "no error";
}

}  // namespace pelko::issue
