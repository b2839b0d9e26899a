// Command lines for tests in Windows' command interpreter. Wine's takes no redirection after a
// parenthesised group, so the output is captured from the command alone (cd says nothing).
#include <process.h>

#include "platform/utf8_path.h"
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

int System(const std::string& command) {
  return _wsystem(platform::Utf8Path(command).c_str());  // the text's UTF-16, as a path keeps it
}

int ExitStatus(int system_status) {
  return system_status;
}

}  // namespace pelko::test
