// A read-only file on the host's disk, through C stdio: the PC's DOS reads the program's own
// file this way wherever the host does not hand it one.
#pragma once

#include <memory>
#include <string>

#include "emu/host_file.h"
#include "platform/c_file.h"

namespace pelko::emu {

class DiskFile final : public HostFile {
 public:
  // Null unless utf8_path names a regular file that can be read.
  static std::unique_ptr<DiskFile> Open(const std::string& utf8_path);

  uint64_t Size() override { return size_; }
  size_t ReadAt(uint64_t position, std::span<uint8_t> into) override;

 private:
  DiskFile(platform::CFile file, uint64_t size) : file_(std::move(file)), size_(size) {}

  platform::CFile file_;
  uint64_t size_;
};

}  // namespace pelko::emu
