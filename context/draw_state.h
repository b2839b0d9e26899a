// The Font and the pen of the menu screen: colours and the box of the last label drawn.
#pragma once

#include <array>
#include <cstdint>

namespace pelko {

inline constexpr int kGlyphHeight = 16;
inline constexpr int kGlyphWidth = 8;
inline constexpr int kFontBytes = 256 * kGlyphHeight;  // 4096

using Font = std::array<uint8_t, kFontBytes>;

struct LabelBox {
  uint16_t left = 0;
  uint16_t top = 0;
  uint16_t right = 0;
  uint16_t bottom = 0;
};

struct DrawState {
  Font font{};
  uint8_t text_colour = 15;   // TextColour
  uint8_t frame_colour = 14;  // FrameColour
  LabelBox label_box;
};

}  // namespace pelko
