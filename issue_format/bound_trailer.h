// The trailer of a bound program: an issue carried after a native executable's own bytes,
// found from the last bytes of the file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "issue_format/overlay_layout.h"

namespace pelko {

// Issue start (32 bits), issue length (32 bits), both little-endian, then the mark.
inline constexpr size_t kBoundTrailerSize = 16;
inline constexpr std::array<uint8_t, 8> kBoundTrailerMark = {'P', 'E', 'L', 'K',
                                                             'O', 'B', 'N', 'D'};

using BoundTrailer = std::array<uint8_t, kBoundTrailerSize>;

// The program that carries an issue is a few MB; what binds it reads no more than this.
inline constexpr size_t kLargestBoundProgramSize = size_t{256} << 20;
// So no bound file is larger than this, and every position in one fits the trailer's 32 bits.
inline constexpr uint64_t kLargestBoundFileSize =
    kLargestBoundProgramSize + kLargestIssueFileSize + kBoundTrailerSize;
static_assert(kLargestBoundFileSize <= UINT32_MAX);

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

// Where the issue lies in a file of file_size bytes whose last bytes are `last` (16, or all of
// a shorter file): the part that a sound trailer names, else the whole file; or, in fault, why
// the file cannot hold one (a trailer's fault, or more bytes than an issue file has).
TrailerReading FindIssue(std::span<const uint8_t> last, uint64_t file_size);

BoundTrailer MakeBoundTrailer(BoundIssue issue);

}  // namespace pelko
