// verify on arbitrary files: every check runs to its end on any bytes. A file in which verify
// finds no damage must also list, with one line for each entry, and make a web edition.
#include <algorithm>
#include <cstdint>

#include "fuzz/issue_tool/fuzz_support.h"
#include "issue_format/overlay_layout.h"
#include "tools/issue/edition/html_edition.h"
#include "tools/issue/file/issue_checks.h"

using namespace pelko;
using namespace pelko::issue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Findings findings = VerifyIssue(fuzz::Input(data, size));
  if (findings.damage.empty()) {
    const std::string listing = ListIssue(fuzz::Input(data, size), "f.exe");
    fuzz::Expect(std::count(listing.begin(), listing.end(), '\n') == kIssueEntryCount);
    fuzz::Expect(!MakeHtmlEdition(fuzz::Input(data, size)).empty());
  }
  return 0;
}
