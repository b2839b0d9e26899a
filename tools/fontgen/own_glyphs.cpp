// Our own drawings of the few glyphs no console font of ours carries: the framed mark's three
// thirds, the two pointers and the blanks.
#include "tools/fontgen/own_glyphs.h"

#include "charset/code_pages.h"

namespace pelko::fontgen {
namespace {

// The framed mark, 24x16 when its three thirds stand side by side: a double frame around a
// small diamond. One string a row, '#' is ink.
constexpr const char* kFramedMark[16] = {
    "                        ", " ###################### ", " #                    # ",
    " # ################## # ", " # #                # # ", " # #       ##       # # ",
    " # #      ####      # # ", " # #     ######     # # ", " # #     ######     # # ",
    " # #      ####      # # ", " # #       ##       # # ", " # #                # # ",
    " # ################## # ", " #                    # ", " ###################### ",
    "                        ",
};

Glyph FramedMarkThird(int third) {
  Glyph glyph{};
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (kFramedMark[row][third * 8 + column] == '#') glyph[row] |= 0x80 >> column;
    }
  }
  return glyph;
}

// A solid triangle pointing right (or left), rows 4-11 like the other arrows of the set.
Glyph Pointer(bool right) {
  Glyph glyph{};
  constexpr uint8_t kRows[8] = {0x80, 0xC0, 0xE0, 0xF8, 0xF8, 0xE0, 0xC0, 0x80};
  for (int row = 0; row < 8; ++row) {
    uint8_t bits = kRows[row] >> 1;
    if (!right) {
      uint8_t mirrored = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (bits & (1 << bit)) mirrored |= 0x80 >> bit;
      }
      bits = mirrored;
    }
    glyph[4 + row] = bits;
  }
  return glyph;
}

}  // namespace

std::optional<Glyph> OwnGlyph(char32_t c) {
  switch (c) {
    case charset::kFramedMarkLeft:
      return FramedMarkThird(0);
    case charset::kFramedMarkMiddle:
      return FramedMarkThird(1);
    case charset::kFramedMarkRight:
      return FramedMarkThird(2);
    case 0x25BA:
      return Pointer(/*right=*/true);
    case 0x25C4:
      return Pointer(/*right=*/false);
    case 0x0000:
    case 0x00A0:
      return Glyph{};
    default:
      return std::nullopt;
  }
}

}  // namespace pelko::fontgen
