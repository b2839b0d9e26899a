// Command lines for tests in Windows' command interpreter. Wine's takes no redirection after a
// parenthesised group, so the output is captured from the command alone (cd says nothing).
#include "tests/support/shell_command.h"

namespace pelko::test {

std::string InFolderWithOutputCaptured(const std::filesystem::path& folder,
                                       const std::string& command) {
  return "cd /d \"" + folder.string() + "\" && " + command + " >" + kOutputName + " 2>&1";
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
