/*
 * Lets mkdtemp choose the name and make the folder in one step; it writes its letters over the X's
 * in pattern, which is then returned.
 */
#include <stdlib.h>

#include <stdexcept>

#include "platform/temporary_folder.h"

namespace pelko::platform {

std::filesystem::path NewTemporaryFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder " + pattern);
  }
  return pattern;
}

}  // namespace pelko::platform
