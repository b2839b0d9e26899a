// The trailer of a bound program: an issue carried after a native executable's own bytes,
// found from the last bytes of the file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pelko {

// Issue start (32 bits), issue length (32 bits), both little-endian, then the mark.
inline constexpr size_t kBoundTrailerSize = 16;
inline constexpr std::array<uint8_t, 8> kBoundTrailerMark = {'P', 'E', 'L', 'K',
                                                             'O', 'B', 'N', 'D'};

using BoundTrailer = std::array<uint8_t, kBoundTrailerSize>;

// Where the issue lies in the file, counted in bytes from the file's first byte.
struct BoundIssue {
  uint32_t start = 0;
  uint32_t length = 0;
};

// What the last bytes of a file say: no mark (a file of its own, issue at 0), a sound
// trailer, or a fault that names what is wrong with it.
struct TrailerReading {
  std::optional<BoundIssue> issue;
  std::string fault;  // empty unless the mark is there and the rest does not fit the file
};

TrailerReading ReadBoundTrailer(std::span<const uint8_t, kBoundTrailerSize> trailer,
                                uint64_t file_size);

BoundTrailer MakeBoundTrailer(BoundIssue issue);

}  // namespace pelko
