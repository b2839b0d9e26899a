/*
 * Does its work through the C runtime's wide-path calls, and loops because _write may take only
 * part of a chunk.
 */
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "platform/new_file.h"

namespace pelko::platform {

// Binary, or the C runtime would write "\r\n" for every "\n".
int CreateNewFile(const std::filesystem::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}

bool WriteAllAndClose(int descriptor, std::span<const uint8_t> bytes) {
  bool written = true;
  while (written && !bytes.empty()) {
    // _write returns an int, so a chunk is held to INT_MAX; a longer span goes out over several
    // rounds.
    const unsigned chunk = static_cast<unsigned>(std::min<size_t>(bytes.size(), INT_MAX));
    const int count = _write(descriptor, bytes.data(), chunk);
    written = count > 0;
    if (written) bytes = bytes.subspan(static_cast<size_t>(count));
  }
  // _close comes first, so a failed write still releases the descriptor.
  return _close(descriptor) == 0 && written;
}

bool CreateNewFolder(const std::filesystem::path& path) {
  return _wmkdir(path.c_str()) == 0;
}

}  // namespace pelko::platform
