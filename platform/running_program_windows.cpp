// The running program's file on Windows: the module file of the process's own image.
#include <windows.h>

#include <vector>

#include "platform/running_program.h"

namespace pelko::platform {

std::filesystem::path RunningProgram() {
  // A path may be longer than MAX_PATH: grow the buffer until the name fits.
  for (DWORD size = MAX_PATH; size <= 32768 * 2; size *= 2) {
    std::vector<wchar_t> name(size);
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), size);
    if (length == 0) return {};
    if (length < size) return std::filesystem::path(std::wstring(name.data(), length));
  }
  return {};
}

std::filesystem::path ProgramFileName(const std::string& name) {
  return name + ".exe";
}

bool IsProgramFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace pelko::platform
