// Commands for tests in Windows' command interpreter, with their output captured in a file of
// the folder.
#include <cstdlib>

#include "tests/support/headless_run.h"
#include "tests/support/shell_command.h"

namespace pelko::test {

int RunShellCommand(const std::filesystem::path& folder, const std::string& command,
                    std::string* out) {
  const std::string line =
      "cd /d \"" + folder.string() + "\" && " + command + " >" + kOutputName + " 2>&1";
  const int status = std::system(line.c_str());
  *out = ReadText(folder / kOutputName);
  std::filesystem::remove(folder / kOutputName);
  return status;
}

std::string WithSearchPath(const std::filesystem::path& folder, const std::string& command) {
  return "set \"PATH=" + folder.string() + "\" && " + command;
}

std::string InThisFolder(const std::string& program) {
  return ".\\" + program;
}

int ExitStatus(int system_status) {
  return system_status;
}

}  // namespace pelko::test
