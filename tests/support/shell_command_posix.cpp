// Shell commands for tests in a POSIX shell, with their output captured in a file of the folder.
#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/headless_run.h"
#include "tests/support/shell_command.h"
#include "tests/support/test_issue.h"

namespace pelko::test {

int RunShellCommand(const std::filesystem::path& folder, const std::string& command,
                    std::string* out) {
  const std::string line =
      "cd '" + folder.string() + "' && (" + command + ") >" + kOutputName + " 2>&1";
  const int status = std::system(line.c_str());
  *out = ReadText(folder / kOutputName);
  std::filesystem::remove(folder / kOutputName);
  return ExitStatus(status);
}

std::string WithSearchPath(const std::filesystem::path& folder, const std::string& command) {
  return "PATH='" + folder.string() + "' " + command;
}

std::string InThisFolder(const std::string& program) {
  return "./" + program;
}

int ExitStatus(int system_status) {
  return WIFEXITED(system_status) ? WEXITSTATUS(system_status) : -1;
}

}  // namespace pelko::test
