// The environment on Linux: its bytes are the paths.
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/environment.h"

namespace pelko::platform {

std::filesystem::path EnvironmentPath(const char* name) {
  // getenv gives null for an unset variable, and a path cannot be built from null.
  const char* value = std::getenv(name);
  return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}

std::vector<std::filesystem::path> SearchPathFolders() {
  std::vector<std::filesystem::path> folders;
  std::istringstream path(EnvironmentPath("PATH").native());
  // "/bin::/usr/bin" splits into "/bin", "" and "/usr/bin"; the empty one, which a shell would
  // take as the current folder, is dropped.
  for (std::string folder; std::getline(path, folder, ':');) {
    if (!folder.empty()) folders.emplace_back(folder);
  }
  return folders;
}

}  // namespace pelko::platform
