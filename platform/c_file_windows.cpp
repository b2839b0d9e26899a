/*
 * Opens through the wide-character fopen, so the narrow mode is widened to match the path.
 */
#include <string>

#include "platform/c_file.h"

namespace pelko::platform {

CFile OpenCFile(const std::filesystem::path& path, const char* mode) {
  const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
  return CFile(_wfopen(path.c_str(), wide_mode.c_str()));
}

}  // namespace pelko::platform
