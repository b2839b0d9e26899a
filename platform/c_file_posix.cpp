/*
 * Opens and seeks C files by the path's own bytes, with fseeko for offsets as wide as off_t.
 */
#include <sys/types.h>

#include <limits>

#include "platform/c_file.h"

namespace pelko::platform {

CFile OpenCFile(const std::filesystem::path& path, const char* mode) {
  return CFile(std::fopen(path.c_str(), mode));
}

bool SeekCFile(std::FILE* file, uint64_t position) {
  // Checked before the cast, which would turn a position above off_t's maximum into another
  // offset.
  return position <= static_cast<uint64_t>(std::numeric_limits<off_t>::max()) &&
         fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

}  // namespace pelko::platform
