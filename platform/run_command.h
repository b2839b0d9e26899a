// Runs a command line of UTF-8 text through the system's shell and waits for it to end.
#pragma once

#include <string>

namespace pelko::platform {

// True when the command ran and ended with status 0.
bool RunCommand(const std::string& command);

}  // namespace pelko::platform
