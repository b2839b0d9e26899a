// Command lines for tests in a POSIX shell.
#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/shell_command.h"

namespace pelko::test {

// The parentheses make the redirection cover a compound command as a whole, and && keeps it from
// running elsewhere when cd fails. The folder's name must hold no single quote, which would end
// the quoting.
std::string InFolderWithOutputCaptured(const std::filesystem::path& folder,
                                       const std::string& command) {
  return "cd '" + folder.string() + "' && (" + command + ") >" + kOutputName + " 2>&1";
}

std::string WithSearchPath(const std::filesystem::path& folder, const std::string& command) {
  return "PATH='" + folder.string() + "' " + command;
}

std::string InThisFolder(const std::string& program) {
  return "./" + program;
}

int System(const std::string& command) {
  return std::system(command.c_str());
}

// The wait status packs more than the exit code, so it is unpacked only after a normal exit.
int ExitStatus(int system_status) {
  return WIFEXITED(system_status) ? WEXITSTATUS(system_status) : -1;
}

}  // namespace pelko::test
