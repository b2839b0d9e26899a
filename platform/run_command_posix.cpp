#include <cstdlib>

#include "platform/run_command.h"

namespace pelko::platform {

bool RunCommand(const std::string& command) {
  // system waits for the shell; its status is 0 only for a normal exit with code 0.
  return std::system(command.c_str()) == 0;
}

}  // namespace pelko::platform
