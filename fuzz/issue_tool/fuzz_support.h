// What the issue tool's fuzz targets share: a finding is an abort, and files go to a scratch
// folder of the process's own, removed when it ends.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "tools/issue/files.h"

namespace pelko::issue::fuzz {

inline void Expect(bool holds) {
  if (!holds) std::abort();
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelko-fuzz-XXXXXX").string();
    Expect(mkdtemp(pattern.data()) != nullptr);
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The process's one scratch folder.
inline const std::filesystem::path& Scratch() {
  static const ScratchFolder folder;
  return folder.path();
}

inline std::span<const uint8_t> Input(const uint8_t* data, size_t size) {
  return {data, size};
}

}  // namespace pelko::issue::fuzz
