// 16- and 32-bit words in bytes, lowest byte first, as DOS and the x86 keep them: every such
// word of the issue file, the magazine and the tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pelko {

inline uint16_t ReadWord(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
inline uint32_t ReadDoubleWord(std::span<const uint8_t> bytes, size_t at) {
  return ReadWord(bytes, at) | (uint32_t{ReadWord(bytes, at + 2)} << 16);
}
inline void PutWord(std::span<uint8_t> bytes, size_t at, uint16_t value) {
  bytes[at] = value & 0xFF;
  bytes[at + 1] = value >> 8;
}
inline void PutDoubleWord(std::span<uint8_t> bytes, size_t at, uint32_t value) {
  PutWord(bytes, at, value & 0xFFFF);
  PutWord(bytes, at + 2, value >> 16);
}

}  // namespace pelko
