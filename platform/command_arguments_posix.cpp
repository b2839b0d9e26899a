/*
 * Copies the argc words of argv byte for byte, with no conversion.
 */
#include "platform/command_arguments.h"

namespace pelko::platform {

std::vector<std::string> CommandArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace pelko::platform
