// The `pelko` command line on arbitrary arguments (the input split at NUL bytes): it parses them
// or refuses them with a CommandLineError, and what it takes stays within the options' ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

using namespace pelko::app;

constexpr uint32_t kMostFreeKb = 1024;
constexpr int kLargestScale = 16;

void Check(bool sound) {
  if (!sound) std::abort();
}

std::vector<std::string> Arguments(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back().push_back(static_cast<char>(data[i]));
    }
  }
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const CommandLine line = ParseCommandLine(Arguments(data, size));
    Check(line.free_kb <= kMostFreeKb);
    Check(line.scale >= 0 && line.scale <= kLargestScale);
    Check(line.headless || (!line.script && line.shots_dir == "."));
  } catch (const CommandLineError&) {
  }
  return 0;
}
