// The standard text colours, DAC level rounding and the indexed PNG writer.
#include "tools/artgen/indexed_image.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/c_file.h"
#include "tools/artgen/canvas.h"

namespace pelko::artgen {
namespace {

// Turns colours into bytes that 6-bit DAC levels can express, and writes palette pictures as PNG
// through libpng. Both the fixed text colours and the rounding of float components go through
// DacLevelToByte, so equal levels give equal bytes.
constexpr int kDacLevels = 64;

Colour8 FromLevels(int r, int g, int b) {
  return {DacLevelToByte(r), DacLevelToByte(g), DacLevelToByte(b)};
}

}  // namespace

// Repeating the top two bits at the bottom makes 63 reach 255: level 21 gives 84 | 1 = 85 and 42
// gives 168 | 2 = 170. A level above 63 would lose its high bits in the cast.
uint8_t DacLevelToByte(int level) {
  return static_cast<uint8_t>((level << 2) | (level >> 4));
}

// A component of 0.5 gives 31.5, which rounds to level 32 and so to byte 130.
uint8_t SnapToDacLevel(float unit) {
  return DacLevelToByte(static_cast<int>(std::lround(Clamp01(unit) * (kDacLevels - 1))));
}

const std::array<Colour8, kStandardColours>& StandardTextColours() {
  static const std::array<Colour8, kStandardColours> colours = {
      FromLevels(0, 0, 0),    FromLevels(0, 0, 42),   FromLevels(0, 42, 0),
      FromLevels(0, 42, 42),  FromLevels(42, 0, 0),   FromLevels(42, 0, 42),
      FromLevels(42, 21, 0),  FromLevels(42, 42, 42), FromLevels(21, 21, 21),
      FromLevels(21, 21, 63), FromLevels(21, 63, 21), FromLevels(21, 63, 63),
      FromLevels(63, 21, 21), FromLevels(63, 21, 63), FromLevels(63, 63, 21),
      FromLevels(63, 63, 63),
  };
  return colours;
}

void WriteIndexedPng(const IndexedImage& image, const std::filesystem::path& path) {
  const platform::CFile file = platform::OpenCFile(path, "wb");
  if (!file) throw std::runtime_error("cannot write " + path.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so this must be set before the writing calls
  // below. The structs are freed before the exception leaves.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed on " + path.string());
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, kPaletteSize> palette;
  for (int i = 0; i < kPaletteSize; ++i) {
    palette[i] = {image.palette[i].r, image.palette[i].g, image.palette[i].b};
  }
  // The palette has to be set before png_write_info, which writes the header chunks ahead of the
  // rows.
  png_set_PLTE(png, info, palette.data(), kPaletteSize);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, const_cast<png_bytep>(&image.pixels[y * image.width]));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
}

}  // namespace pelko::artgen
