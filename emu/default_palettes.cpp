// The video BIOS's default DAC tables, computed once.
#include "emu/default_palettes.h"

#include "vga/dac_colours.h"

namespace pelko::emu {
namespace {

constexpr uint8_t kLowIntensity = 21;   // the secondary (rgb) bits of the EGA colours
constexpr uint8_t kHighIntensity = 42;  // the primary (RGB) bits

void SetEntry(DacPalette& palette, int entry, uint8_t r, uint8_t g, uint8_t b) {
  palette[entry * 3] = r;
  palette[entry * 3 + 1] = g;
  palette[entry * 3 + 2] = b;
}

uint8_t EgaLevel(int entry, int primary_bit, int secondary_bit) {
  return static_cast<uint8_t>(((entry >> primary_bit) & 1) * kHighIntensity +
                              ((entry >> secondary_bit) & 1) * kLowIntensity);
}

DacPalette MakePalette64() {
  DacPalette palette{};
  for (int entry = 0; entry < 64; ++entry) {
    SetEntry(palette, entry, EgaLevel(entry, 2, 5), EgaLevel(entry, 1, 4), EgaLevel(entry, 0, 3));
  }
  return palette;
}

constexpr uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};

// Five levels from the colour's floor to its peak, for intensities high, medium and low and,
// within each, saturations high, medium and low.
constexpr uint8_t kHueLevels[9][5] = {
    {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
constexpr int kHuesPerBlock = 24;

// One turn of the colour wheel from blue through magenta, red, yellow, green and cyan.
void SetHueBlock(DacPalette& palette, int first, const uint8_t (&level)[5]) {
  const uint8_t lo = level[0];
  const uint8_t hi = level[4];
  for (int step = 0; step < kHuesPerBlock; ++step) {
    uint8_t r, g, b;
    if (step <= 4) {
      r = level[step], g = lo, b = hi;
    } else if (step <= 8) {
      r = hi, g = lo, b = level[8 - step];
    } else if (step <= 12) {
      r = hi, g = level[step - 8], b = lo;
    } else if (step <= 16) {
      r = level[16 - step], g = hi, b = lo;
    } else if (step <= 20) {
      r = lo, g = hi, b = level[step - 16];
    } else {
      r = lo, g = level[24 - step], b = hi;
    }
    SetEntry(palette, first + step, r, g, b);
  }
}

DacPalette MakePalette256() {
  DacPalette palette{};
  for (int entry = 0; entry < kTextColourCount; ++entry) {
    const DacLevels& text = kTextColourLevels[entry];
    SetEntry(palette, entry, text.r, text.g, text.b);
    SetEntry(palette, 16 + entry, kGreys[entry], kGreys[entry], kGreys[entry]);
  }
  for (int block = 0; block < 9; ++block) {
    SetHueBlock(palette, 32 + block * kHuesPerBlock, kHueLevels[block]);
  }
  return palette;  // entries 248-255 stay black
}

}  // namespace

const DacPalette& DefaultPalette256() {
  static const DacPalette palette = MakePalette256();
  return palette;
}

const DacPalette& DefaultPalette64() {
  static const DacPalette palette = MakePalette64();
  return palette;
}

}  // namespace pelko::emu
