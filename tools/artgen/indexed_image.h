// A picture as the issue stores it: one palette index a pixel and 256 colours, written out
// as an indexed PNG for the issue tool.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace pelko::artgen {

struct Colour8 {
  uint8_t r = 0, g = 0, b = 0;
};

inline constexpr int kStandardColours = 16;
inline constexpr int kPaletteSize = 256;

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row 0 first, each row left to right
  std::array<Colour8, kPaletteSize> palette{};
};

// The 8-bit value whose top six bits are this DAC level (0-63), spread over the full range.
uint8_t DacLevelToByte(int level);
// The nearest 8-bit value that a DAC level stands for exactly.
uint8_t SnapToDacLevel(float unit);

// The 16 colours of the VGA text screen, built from the levels 0, 21, 42 and 63.
const std::array<Colour8, kStandardColours>& StandardTextColours();

void WriteIndexedPng(const IndexedImage& image, const std::filesystem::path& path);

}  // namespace pelko::artgen
