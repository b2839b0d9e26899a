// Where an issue file keeps its layout: the test word and the directory's position in the
// executable's header, and the directory's slots of entry offsets.
#pragma once

#include <cstdint>

namespace pelko {

inline constexpr uint16_t kOverlayTestWord = 1995;
inline constexpr int kTestWordOffset = 28;
inline constexpr int kDirectoryPositionOffset = 30;
inline constexpr int kHeaderBlockSize = 128;
inline constexpr int kDirectorySlots = 512;
inline constexpr int kDirectorySize = 4 * kDirectorySlots;  // 2048 bytes
inline constexpr uint16_t kLoadRequestSize = 65000;         // compressed bytes read for an entry
inline constexpr int kIssueEntryCount = 61;                 // entries 0-60
inline constexpr uint32_t kUnusedSlotValue = 47;

}  // namespace pelko
