// A file as the PC's DOS reads it: one on the host's disk, or one the host hands over under the
// program's own path (the page's issue, whose bytes arrive over the network as the program runs).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pelko::emu {

class HostFile {
 public:
  virtual ~HostFile() = default;
  // The file's size; it may wait until the size is known.
  virtual uint64_t Size() = 0;
  // Copies the file's bytes from position into `into`, fewer where the file ends first, and
  // returns how many; it may wait until they have arrived.
  virtual size_t ReadAt(uint64_t position, std::span<uint8_t> into) = 0;
};

}  // namespace pelko::emu
