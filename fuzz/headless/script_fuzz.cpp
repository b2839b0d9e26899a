// The headless script parser on arbitrary text: it returns commands within their ranges or
// refuses the text with a ScriptError naming a line that the text has, and throws nothing else.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "emu/headless/script.h"

namespace {

using namespace pelko::emu;

void Check(bool sound) {
  if (!sound) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  std::istringstream in(text);
  try {
    const Script script = ParseScript(in);
    int previous_line = 0;
    for (const ScriptCommand& command : script.commands) {
      Check(command.line > previous_line && command.line <= lines);
      previous_line = command.line;
      if (command.verb == ScriptVerb::kShot || command.verb == ScriptVerb::kText) {
        Check(!command.name.empty() && command.name.find('/') == std::string::npos);
      }
    }
  } catch (const ScriptError& error) {
    Check(error.line() >= 1 && error.line() <= lines);
  }
  return 0;
}
