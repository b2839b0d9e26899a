// Reading the reader's 640x480x16 screen back from the VGA planes, and a font whose glyph rows
// all differ, so that a cell shows which glyph it holds, its colour and its height.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "display/font.h"
#include "emu/pc.h"

namespace pelko::test {

inline constexpr uint32_t kBytesPerPixelLine = 80;

// The pixels of a screen byte that show the colour, as a bit mask (bit 7 the leftmost).
inline uint8_t BitsOfColour(const emu::Pc& pc, uint32_t offset, uint8_t colour) {
  uint8_t bits = 0;
  for (int pixel = 0; pixel < 8; ++pixel) {
    const uint8_t mask = static_cast<uint8_t>(0x80 >> pixel);
    uint8_t value = 0;
    for (int plane = 0; plane < 4; ++plane) {
      if (pc.vga().PlaneByte(plane, static_cast<uint16_t>(offset)) & mask) value |= 1 << plane;
    }
    if (value == colour) bits |= mask;
  }
  return bits;
}

inline uint8_t PixelColour(const emu::Pc& pc, int x, int y) {
  const auto offset = static_cast<uint16_t>(kBytesPerPixelLine * y + x / 8);
  const int shift = 7 - x % 8;
  uint8_t colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    colour |= ((pc.vga().PlaneByte(plane, offset) >> shift) & 1) << plane;
  }
  return colour;
}

inline uint8_t ProbeGlyphRow(uint8_t glyph, int row) {
  return static_cast<uint8_t>((glyph + 17 * row) ^ 0x5A);
}

inline Font MakeProbeFont() {
  Font font{};
  for (int glyph = 0; glyph < 256; ++glyph) {
    for (int row = 0; row < kGlyphHeight; ++row) {
      font[glyph * kGlyphHeight + row] = ProbeGlyphRow(static_cast<uint8_t>(glyph), row);
    }
  }
  return font;
}

// One row of an opaque cell: the glyph's bits in the colour, the rest in colour 0.
inline bool RowShows(const emu::Pc& pc, uint32_t offset, uint8_t bits, uint8_t colour) {
  if (colour == 0) return BitsOfColour(pc, offset, 0) == 0xFF;
  return BitsOfColour(pc, offset, colour) == bits &&
         BitsOfColour(pc, offset, 0) == static_cast<uint8_t>(~bits);
}

// Whether the cell at byte column `column` of pixel line `top` shows the probe glyph.
inline testing::AssertionResult CellShows(const emu::Pc& pc, int top, int column, uint8_t glyph,
                                          uint8_t colour, bool double_height = false) {
  const int height = double_height ? 2 : 1;
  for (int row = 0; row < kGlyphHeight; ++row) {
    for (int copy = 0; copy < height; ++copy) {
      const int line = top + height * row + copy;
      if (!RowShows(pc, kBytesPerPixelLine * line + column, ProbeGlyphRow(glyph, row), colour)) {
        return testing::AssertionFailure() << "glyph " << int(glyph) << " row " << row
                                           << " not at line " << line << " column " << column;
      }
    }
  }
  return testing::AssertionSuccess();
}

// Whether every pixel of the screen bytes [from, to) has colour 0.
inline testing::AssertionResult Blank(const emu::Pc& pc, uint32_t from, uint32_t to) {
  for (uint32_t offset = from; offset < to; ++offset) {
    if (BitsOfColour(pc, offset, 0) != 0xFF) {
      return testing::AssertionFailure() << "byte " << offset << " not blank";
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace pelko::test
