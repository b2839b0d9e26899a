// A scratch folder of the fuzzing process's own, for the files its inputs become, removed when
// the process ends.
#pragma once

#include <filesystem>

#include "platform/temporary_folder.h"

namespace pelko::fuzzing {

class ScratchFolder {
 public:
  ScratchFolder() : path_(platform::NewTemporaryFolder("pelko-fuzz")) {}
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

}  // namespace pelko::fuzzing
