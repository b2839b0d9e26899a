#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "platform/new_file.h"

namespace pelko::platform {

// Binary, or the C runtime would write "\r\n" for every "\n".
int CreateNewFile(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}

bool CreateNewFolder(const std::filesystem::path& path) {
  return _wmkdir(path.c_str()) == 0;
}

}  // namespace pelko::platform
