// Lettering with the font: plain 8x16 lines of text, and big smooth letters scaled
// up from the same glyphs and shaded like chrome or gold.
#pragma once

#include <string_view>

#include "tools/artgen/canvas.h"
#include "tools/artgen/issue_font.h"

namespace pelko::artgen {

// Plain glyphs at (x, y), one text colour, with a one-pixel dark shadow down and right.
void DrawSmallText(Canvas& canvas, const Font& font, std::u32string_view text, int x, int y,
                   Rgb colour, bool shadow = true);
int SmallTextWidth(std::u32string_view text);

struct BigLetterStyle {
  float scale = 4;             // output pixels per glyph pixel
  std::vector<RampStop> fill;  // from the letters' top (0) to their bottom (1)
  Rgb outline{0.02f, 0.02f, 0.05f};
  int outline_width = 2;
  int shadow_offset = 4;
  float shadow_strength = 0.7f;
};

// Big letters with their top-left corner at (x, y); the text's width is scale * 8 * length.
void DrawBigText(Canvas& canvas, const Font& font, std::u32string_view text, int x, int y,
                 const BigLetterStyle& style);
int BigTextWidth(std::u32string_view text, float scale);

}  // namespace pelko::artgen
