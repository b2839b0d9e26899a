// The arguments split from GetCommandLineW by the system's own rules, each made UTF-8.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "platform/command_arguments.h"
#include "platform/utf8_path.h"

namespace pelko::platform {

std::vector<std::string> CommandArguments(int, char**) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; words != nullptr && i < count; ++i) {
    arguments.push_back(Utf8Text(std::filesystem::path(words[i])));
  }
  LocalFree(words);
  return arguments;
}

}  // namespace pelko::platform
