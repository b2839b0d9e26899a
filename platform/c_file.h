// C stdio files opened by path, for the libraries that write through a FILE*: a path's native
// characters are wide on Windows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace pelko::platform {

struct CFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using CFile = std::unique_ptr<std::FILE, CFileCloser>;

// Null when the file cannot be opened; mode as fopen's ("rb", "wb").
CFile OpenCFile(const std::filesystem::path& path, const char* mode);

// Moves to position from the file's start, which may lie past 2 GB (a long is 32 bits on
// Windows). False where the file cannot seek there.
bool SeekCFile(std::FILE* file, uint64_t position);

}  // namespace pelko::platform
