// The palettes the display is given and faded towards, and how much of them one upload sends.
#pragma once

#include <array>
#include <cstdint>

namespace pelko {

inline constexpr int kPaletteBytes = 768;
inline constexpr uint16_t kFullUploadCount = 768;
inline constexpr uint16_t kReaderUploadCount = 48;

using Palette = std::array<uint8_t, kPaletteBytes>;  // 256 entries of R, G, B, 0-63 each

struct PaletteState {
  Palette current{};                         // CurrentPalette
  Palette target{};                          // TargetPalette
  uint16_t upload_count = kFullUploadCount;  // DacUploadCount
};

}  // namespace pelko
