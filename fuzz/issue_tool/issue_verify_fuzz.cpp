// verify on arbitrary files: every check runs to its end on any bytes. A file that verify calls
// sound must also list, with one line for each entry.
#include <algorithm>
#include <cstdint>

#include "fuzz/issue_tool/fuzz_support.h"
#include "overlay/format/overlay_layout.h"
#include "tools/issue/issue_checks.h"

using namespace pelko;
using namespace pelko::issue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> problems = VerifyIssue(fuzz::Input(data, size));
  if (problems.empty()) {
    const std::string listing = ListIssue(fuzz::Input(data, size), "f.exe");
    fuzz::Expect(std::count(listing.begin(), listing.end(), '\n') == kIssueEntryCount);
  }
  return 0;
}
