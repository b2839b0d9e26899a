// Shell commands for tests, with their output captured in a file of the folder.
#include "tests/support/shell_command.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/headless_run.h"
#include "tests/support/test_issue.h"

namespace pelko::test {

constexpr const char* kOutputName = ".command-output";

std::filesystem::path FreshFolder() {
  const std::filesystem::path folder = WriteTempFile({}, kOutputName).parent_path();
  std::filesystem::remove(folder / kOutputName);
  return folder;
}

int RunShellCommand(const std::filesystem::path& folder, const std::string& command,
                    std::string* out) {
  const std::string line =
      "cd '" + folder.string() + "' && (" + command + ") >" + kOutputName + " 2>&1";
  const int status = std::system(line.c_str());
  *out = ReadText(folder / kOutputName);
  std::filesystem::remove(folder / kOutputName);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pelko::test
