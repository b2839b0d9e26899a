// cmd.exe takes the line after /c with its first and last quote removed when it begins with
// one, so the whole line goes in one more pair; _wsystem, since std::system would hand the
// UTF-8 text on in the ANSI code page.
#include <cstdlib>

#include "platform/run_command.h"
#include "platform/utf8_path.h"

namespace pelko::platform {

bool RunCommand(const std::string& command) {
  return _wsystem(Utf8Path("\"" + command + "\"").c_str()) == 0;
}

}  // namespace pelko::platform
