// The Overlay: the issue's archive in the program's own file, its directory, and loading
// an entry into the PictureBuffer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "emu/dos.h"

namespace pelko {

struct Magazine;

using EntryIndex = uint16_t;

inline constexpr uint16_t kOverlayTestWord = 1995;
inline constexpr int kTestWordOffset = 28;
inline constexpr int kDirectoryPositionOffset = 30;
inline constexpr int kHeaderBlockSize = 128;
inline constexpr int kDirectorySlots = 512;
inline constexpr int kDirectorySize = 4 * kDirectorySlots;  // 2048 bytes
inline constexpr uint16_t kLoadRequestSize = 65000;
inline constexpr int kIssueEntryCount = 61;  // entries 0-60
inline constexpr uint32_t kUnusedSlotValue = 47;

struct OverlayState {
  std::optional<emu::FileHandle> file;
  std::array<uint32_t, kDirectorySlots> directory{};
};

// Prints "Overlay file : " and the path, opens the file, checks the test word, reads the
// directory and checks that every entry of the issue expands to its kind. Ends the program
// with its message on any failure.
void OpenOverlay(Magazine& m);

// Expands entry i into the PictureBuffer from its first byte, through the LoadBuffer.
void LoadEntry(Magazine& m, EntryIndex i);

// The program's path, from the environment block (NUL not included).
std::string GetOwnPath(Magazine& m);

}  // namespace pelko
