// Picture entries: the colour-mapped TGA images (320x200 pictures, the 640x48 button bar)
// with 256 B,G,R colours that the issue's pictures are.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vga/dac_colours.h"

namespace pelko::issue {

inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 200;
inline constexpr int kBarWidth = 640;
inline constexpr int kBarHeight = 48;
inline constexpr size_t kTgaHeaderSize = 18;
inline constexpr size_t kColourCount = 256;
inline constexpr size_t kColourMapSize = 3 * kColourCount;
inline constexpr size_t kTgaPixelOffset = kTgaHeaderSize + kColourMapSize;

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;  // 8 bits each
  bool operator==(const Rgb&) const = default;
};
using Palette = std::array<Rgb, kColourCount>;

// The 16 text colours as a picture's palette holds them.
const std::array<Rgb, kTextColourCount>& TextColours();

struct Picture {
  int width = 0, height = 0;
  Palette palette{};
  std::vector<uint8_t> pixels;  // row 0 first, each row left to right
};

std::vector<uint8_t> MakeTga(const Picture& picture);

// The picture in a TGA entry, or what is wrong with its header or its size.
struct TgaReading {
  std::optional<Picture> picture;
  std::string fault;
};
TgaReading ReadTga(std::span<const uint8_t> entry);

// The picture as the program takes it from an entry of width x height pixels, whatever its
// header says: the colour map and the pixels from their fixed places.
Picture PictureAsStored(std::span<const uint8_t> entry, int width, int height);

}  // namespace pelko::issue
