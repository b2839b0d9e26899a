// Where an issue file keeps its layout: the test word and the directory's position in the
// executable's header, and the directory's slots of entry offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace pelko {

inline constexpr uint16_t kOverlayTestWord = 1995;
inline constexpr int kTestWordOffset = 28;
inline constexpr int kDirectoryPositionOffset = 30;
inline constexpr int kHeaderBlockSize = 128;
inline constexpr int kDirectorySlots = 512;
inline constexpr int kDirectorySize = 4 * kDirectorySlots;  // 2048 bytes
inline constexpr uint16_t kLoadRequestSize = 65000;         // compressed bytes read for an entry
inline constexpr int kIssueEntryCount = 61;                 // entries 0-60
inline constexpr uint32_t kUnusedSlotValue =
    47;  // never an entry's offset, which is past the directory

// An issue may carry its own menu tree and farewell text in the directory's last two slots: the
// built-in tree names entries 0-60 only, and an issue's own tree may name any slot below these.
inline constexpr int kMenuTreeSlot = 511;
inline constexpr int kFarewellTextSlot = 510;
inline constexpr int kEntrySlots = kFarewellTextSlot;  // slots 0-509 may hold entries

// Every stream is followed by zeros up to a multiple of 16 bytes from its own start, then six more.
inline constexpr size_t kStreamAlignment = 16;
inline constexpr size_t kStreamTrailingZeros = 6;

// The largest file that can be an issue: the directory starts within the first 64 KB, and each
// of the 61 streams is one the program can read whole (65,000 bytes) with its padding behind it.
// An issue with its own menu tree may spread its streams over any slots, within the same bytes.
inline constexpr size_t kLargestIssueFileSize =
    std::numeric_limits<uint16_t>::max() + kDirectorySize +
    kIssueEntryCount * (kLoadRequestSize + kStreamAlignment - 1 + kStreamTrailingZeros);

}  // namespace pelko
