/*
 * Opens and seeks C files through the wide and 64-bit calls of the Windows C library.
 */
#include <string>

#include "platform/c_file.h"

namespace pelko::platform {

CFile OpenCFile(const std::filesystem::path& path, const char* mode) {
  // Widening char by char is enough, since fopen's modes are plain ASCII.
  const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
  return CFile(_wfopen(path.c_str(), wide_mode.c_str()));
}

bool SeekCFile(std::FILE* file, uint64_t position) {
  // A position above INT64_MAX would turn negative in the cast.
  return position <= static_cast<uint64_t>(INT64_MAX) &&
         _fseeki64(file, static_cast<__int64>(position), SEEK_SET) == 0;
}

}  // namespace pelko::platform
