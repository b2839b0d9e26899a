// Big letters: the glyph bitmap is sampled with bilinear weights and cut at one half, which
// rounds the steps of the 8x16 cells into smooth strokes; the outline and shadow are the same
// shape grown and shifted.
#include "tools/artgen/lettering.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pelko::artgen {
namespace {

// Coverage of the text's ink at a point given in glyph pixels from the text's top-left.
float InkAt(const Font& font, const std::string& codes, float gx, float gy) {
  auto sample = [&](int px, int py) -> float {
    if (py < 0 || py >= kGlyphHeight || px < 0) return 0;
    const int cell = px / kGlyphWidth;
    if (cell >= static_cast<int>(codes.size())) return 0;
    return font.Ink(static_cast<uint8_t>(codes[cell]), px % kGlyphWidth, py) ? 1.0f : 0.0f;
  };
  const float fx = std::floor(gx - 0.5f), fy = std::floor(gy - 0.5f);
  const float tx = gx - 0.5f - fx, ty = gy - 0.5f - fy;
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float top = sample(ix, iy) * (1 - tx) + sample(ix + 1, iy) * tx;
  const float bottom = sample(ix, iy + 1) * (1 - tx) + sample(ix + 1, iy + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

// A mask of the big letters over an area padded for the outline and the shadow.
struct LetterMask {
  int left, top, width, height;
  std::vector<float> coverage;
  float at(int x, int y) const {
    x -= left;
    y -= top;
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return coverage[y * width + x];
  }
};

LetterMask MakeMask(const Font& font, const std::string& codes, int x, int y, float scale,
                    int pad) {
  LetterMask mask{x - pad, y - pad, 0, 0, {}};
  mask.width = static_cast<int>(codes.size() * kGlyphWidth * scale) + 2 * pad;
  mask.height = static_cast<int>(kGlyphHeight * scale) + 2 * pad;
  mask.coverage.resize(mask.width * mask.height);
  for (int my = 0; my < mask.height; ++my) {
    for (int mx = 0; mx < mask.width; ++mx) {
      const float gx = (mx - pad + 0.5f) / scale, gy = (my - pad + 0.5f) / scale;
      mask.coverage[my * mask.width + mx] = SmoothStep(0.35f, 0.65f, InkAt(font, codes, gx, gy));
    }
  }
  return mask;
}

float GrownCoverage(const LetterMask& mask, int x, int y, int radius) {
  float best = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy <= radius * radius + radius)
        best = std::max(best, mask.at(x + dx, y + dy));
    }
  }
  return best;
}

}  // namespace

void DrawSmallText(Canvas& canvas, const Font& font, std::u32string_view text, int x, int y,
                   Rgb colour, bool shadow) {
  const std::string codes = EncodeIssueText(text);
  for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
    const int offset = pass == 0 ? 1 : 0;
    const Rgb ink = pass == 0 ? Rgb{0, 0, 0} : colour;
    for (size_t cell = 0; cell < codes.size(); ++cell) {
      for (int row = 0; row < kGlyphHeight; ++row) {
        for (int column = 0; column < kGlyphWidth; ++column) {
          if (!font.Ink(static_cast<uint8_t>(codes[cell]), column, row)) continue;
          canvas.Blend(x + int(cell) * kGlyphWidth + column + offset, y + row + offset, ink, 1);
        }
      }
    }
  }
}

int SmallTextWidth(std::u32string_view text) {
  return static_cast<int>(text.size()) * kGlyphWidth;
}

int BigTextWidth(std::u32string_view text, float scale) {
  return static_cast<int>(text.size() * kGlyphWidth * scale);
}

void DrawBigText(Canvas& canvas, const Font& font, std::u32string_view text, int x, int y,
                 const BigLetterStyle& style) {
  const int pad = style.outline_width + style.shadow_offset + 2;
  const LetterMask mask = MakeMask(font, EncodeIssueText(text), x, y, style.scale, pad);
  const float letter_height = kGlyphHeight * style.scale;
  for (int my = 0; my < mask.height; ++my) {
    for (int mx = 0; mx < mask.width; ++mx) {
      const int px = mask.left + mx, py = mask.top + my;
      const float shadow = GrownCoverage(mask, px - style.shadow_offset, py - style.shadow_offset,
                                         style.outline_width);
      canvas.Blend(px, py, {0, 0, 0}, shadow * style.shadow_strength);
      canvas.Blend(px, py, style.outline, GrownCoverage(mask, px, py, style.outline_width));
      const float ink = mask.at(px, py);
      if (ink <= 0) continue;
      // A bevel: pixels whose upper-left neighbour is outside the stroke catch the light.
      const float edge_light = ink - mask.at(px - 1, py - 1) * 0.8f;
      Rgb colour = ReadRamp(style.fill, (py - y) / letter_height);
      colour = Mix(colour, {1, 1, 1}, Clamp01(edge_light) * 0.6f);
      canvas.Blend(px, py, colour, ink);
    }
  }
}

}  // namespace pelko::artgen
