/*
 * Exclusive creation rests on O_EXCL and mkdir; writing loops because write may take fewer bytes
 * than asked.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/new_file.h"

namespace pelko::platform {

int CreateNewFile(const std::filesystem::path& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool WriteAllAndClose(int descriptor, std::span<const uint8_t> bytes) {
  bool written = true;
  while (written && !bytes.empty()) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    // Interrupted before any byte went out: the same span is tried again.
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) bytes = bytes.subspan(static_cast<size_t>(count));
  }
  // close comes first, or && would skip it after a failed write.
  return close(descriptor) == 0 && written;
}

bool CreateNewFolder(const std::filesystem::path& path) {
  return mkdir(path.c_str(), 0777) == 0;
}

}  // namespace pelko::platform
