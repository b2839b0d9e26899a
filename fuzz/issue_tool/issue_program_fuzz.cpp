// The check of the program that bind carries an issue behind, on arbitrary bytes: it ends with
// a fault or none, reading nothing past the file, and what it accepts holds PELKO's mark.
#include <algorithm>
#include <cstdint>

#include "fuzz/issue_tool/fuzz_support.h"
#include "issue_format/program_mark.h"
#include "tools/issue/file/native_program.h"

using namespace pelko;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file = issue::fuzz::Input(data, size);
  if (issue::ProgramFault(file).empty()) {
    issue::fuzz::Expect(std::search(file.begin(), file.end(), kProgramMark.begin(),
                                    kProgramMark.end()) != file.end());
  }
  return 0;
}
