// The environment on Windows, read in wide letters: the narrow form would pass every name
// through the ANSI code page, where letters outside it become question marks.
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/environment.h"

namespace pelko::platform {

namespace {

std::wstring WideName(const char* name) {
  return std::wstring(name, name + std::char_traits<char>::length(name));
}

}  // namespace

std::filesystem::path EnvironmentPath(const char* name) {
  const wchar_t* value = _wgetenv(WideName(name).c_str());
  return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}

std::vector<std::filesystem::path> SearchPathFolders() {
  std::vector<std::filesystem::path> folders;
  std::wistringstream path(EnvironmentPath("PATH").native());
  for (std::wstring folder; std::getline(path, folder, L';');) {
    if (!folder.empty()) folders.emplace_back(folder);
  }
  return folders;
}

}  // namespace pelko::platform
