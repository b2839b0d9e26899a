// Commands that tests run in a folder of their own, their output captured in a file there.
#include "tests/support/shell_command.h"

#include "tests/support/headless_run.h"
#include "tests/support/test_issue.h"

namespace pelko::test {

std::filesystem::path FreshFolder() {
  const std::filesystem::path folder = WriteTempFile({}, kOutputName).parent_path();
  std::filesystem::remove(folder / kOutputName);
  return folder;
}

int RunShellCommand(const std::filesystem::path& folder, const std::string& command,
                    std::string* out) {
  const int status = System(InFolderWithOutputCaptured(folder, command));
  *out = ReadText(folder / kOutputName);
  std::filesystem::remove(folder / kOutputName);
  return ExitStatus(status);
}

}  // namespace pelko::test
