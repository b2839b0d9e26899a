// Opening and reading a file of the host's disk.
#include "emu/disk_file.h"

#include <filesystem>
#include <system_error>

#include "platform/utf8_path.h"

namespace pelko::emu {

std::unique_ptr<DiskFile> DiskFile::Open(const std::string& utf8_path) {
  // Only a regular file: opening a FIFO would wait for a writer, a terminal for a line.
  const std::filesystem::path path = platform::Utf8Path(utf8_path);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  // Its size as the file system tells it: a file can be larger than a 32-bit position reaches.
  const uintmax_t size = std::filesystem::file_size(path, error);
  platform::CFile file = platform::OpenCFile(path, "rb");
  if (error || !file) return nullptr;
  return std::unique_ptr<DiskFile>(new DiskFile(std::move(file), size));
}

size_t DiskFile::ReadAt(uint64_t position, std::span<uint8_t> into) {
  if (position >= size_ || !platform::SeekCFile(file_.get(), position)) return 0;
  return std::fread(into.data(), 1, into.size(), file_.get());
}

}  // namespace pelko::emu
