// The font entry from arbitrary console-font bytes (PSF1, PSF2, gzip-compressed or not): a
// 4,096-byte entry, or a refusal naming the file.
#include <cstdint>
#include <string_view>

#include "charset/code_pages.h"
#include "fuzz/issue_tool/fuzz_support.h"
#include "issue_format/entry_kinds.h"
#include "tools/issue/sources/font_source.h"

using namespace pelko;
using namespace pelko::issue;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    fuzz::Expect(
        FontFromPsf(fuzz::Input(data, size), "f.psf", charset::kIssuesOwnCodePage).size() ==
        kFontEntrySize);
  } catch (const IssueError& error) {
    fuzz::Expect(std::string_view(error.what()).starts_with("f.psf: "));
  }
  return 0;
}
