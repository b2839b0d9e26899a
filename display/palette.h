// The two palettes, the upload to the DAC timed by the retrace, and the fades.
#pragma once

#include <array>
#include <cstdint>

namespace pelko {

struct Magazine;

inline constexpr int kPaletteBytes = 768;
inline constexpr uint16_t kFullUploadCount = 768;
inline constexpr uint16_t kReaderUploadCount = 48;

using Palette = std::array<uint8_t, kPaletteBytes>;  // 256 entries of R, G, B, 0-63 each

struct PaletteState {
  Palette current{};                         // CurrentPalette
  Palette target{};                          // TargetPalette
  uint16_t upload_count = kFullUploadCount;  // DacUploadCount
};

void UploadPalette(Magazine& m);
void WaitFrames(Magazine& m, uint16_t count);
void BlackOut(Magazine& m);
void FadeOut(Magazine& m);
void FadeIn(Magazine& m);

}  // namespace pelko
