// list on arbitrary files: one line for each of the 61 entries, or a refusal naming the file.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "fuzz/issue_tool/fuzz_support.h"
#include "issue_format/overlay_layout.h"
#include "tools/issue/file/issue_checks.h"

using namespace pelko;
using namespace pelko::issue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const std::string listing = ListIssue(fuzz::Input(data, size), "f.exe");
    fuzz::Expect(std::count(listing.begin(), listing.end(), '\n') == kIssueEntryCount);
  } catch (const IssueError& error) {
    fuzz::Expect(std::string_view(error.what()).starts_with("f.exe: "));
  }
  return 0;
}
