#include <fcntl.h>
#include <sys/stat.h>

#include "platform/new_file.h"

namespace pelko::platform {

int CreateNewFile(const std::filesystem::path& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool CreateNewFolder(const std::filesystem::path& path) {
  return mkdir(path.c_str(), 0777) == 0;
}

}  // namespace pelko::platform
