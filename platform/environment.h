// Paths that the process is given through its environment. On Windows the variables are read in
// the system's own wide letters, so that a folder named with accents arrives as it was written.
#pragma once

#include <filesystem>
#include <vector>

namespace pelko::platform {

// The path that the variable holds; empty when it is unset or empty.
std::filesystem::path EnvironmentPath(const char* name);

// The folders of PATH in their order, without the empty ones.
std::vector<std::filesystem::path> SearchPathFolders();

}  // namespace pelko::platform
