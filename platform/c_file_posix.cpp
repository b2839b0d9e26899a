/*
 * Hands the path's own narrow characters straight to fopen, whose null becomes an empty CFile.
 */
#include "platform/c_file.h"

namespace pelko::platform {

CFile OpenCFile(const std::filesystem::path& path, const char* mode) {
  return CFile(std::fopen(path.c_str(), mode));
}

}  // namespace pelko::platform
