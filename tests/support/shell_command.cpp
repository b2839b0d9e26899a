// Folders for the commands that tests run.
#include "tests/support/shell_command.h"

#include "tests/support/test_issue.h"

namespace pelko::test {

std::filesystem::path FreshFolder() {
  const std::filesystem::path folder = WriteTempFile({}, kOutputName).parent_path();
  std::filesystem::remove(folder / kOutputName);
  return folder;
}

}  // namespace pelko::test
