// Quantisation with every colour snapped to a DAC level, so that the PNG shows exactly what
// the VGA will.
#include "tools/artgen/quantise.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/issue/sources/quantise.h"

namespace pelko::artgen {
namespace {

// Turns a painted canvas into a 256-colour picture. Channels are first rounded to the 64 levels of
// the VGA DAC, then the library quantiser reduces the pixels to at most 240 colours with
// dithering. The fixed text colours fill the first 16 palette slots, so the quantiser's palette
// goes in behind them and the pixel indices move up by the same 16.
constexpr int kDacLevels = 64;
constexpr int kPictureColours = static_cast<int>(issue::kColourCount) - kTextColourCount;
constexpr int kSlowestSpeed = 1;
constexpr float kDitherLevel = 0.6f;

// The nearest 8-bit value that a DAC level stands for exactly.
uint8_t SnapToDacLevel(float unit) {
  return WidenDacLevel(static_cast<uint8_t>(std::lround(Clamp01(unit) * (kDacLevels - 1))));
}

std::vector<uint8_t> ToRgba(const Canvas& canvas) {
  std::vector<uint8_t> rgba;
  rgba.reserve(canvas.width() * canvas.height() * 4);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgb& c = canvas.at(x, y);
      for (float v : {c.r, c.g, c.b}) rgba.push_back(SnapToDacLevel(v));
      rgba.push_back(255);
    }
  }
  return rgba;
}

}  // namespace

issue::Picture Quantise(const Canvas& canvas) {
  const std::vector<uint8_t> rgba = ToRgba(canvas);
  issue::QuantiserSettings settings;
  settings.colours = kPictureColours;
  settings.speed = kSlowestSpeed;
  settings.dithering = kDitherLevel;
  const issue::Quantised quantised =
      issue::QuantiseRgba(rgba, canvas.width(), canvas.height(), settings);
  issue::Picture out{canvas.width(), canvas.height(), {}, quantised.indices};
  std::copy(issue::TextColours().begin(), issue::TextColours().end(), out.palette.begin());
  // The quantiser may return colours between DAC levels, so they are snapped again: 100 becomes
  // level 25 (24.7 rounded). Slots past a shorter palette stay zero.
  for (size_t i = 0; i < quantised.palette.size(); ++i) {
    const issue::Rgb& c = quantised.palette[i];
    out.palette[kTextColourCount + i] = {SnapToDacLevel(c.r / 255.0f), SnapToDacLevel(c.g / 255.0f),
                                         SnapToDacLevel(c.b / 255.0f)};
  }
  // Indices must follow their colours past the text block: 0 becomes 16, and 239 becomes 255,
  // which still fits a byte.
  for (uint8_t& pixel : out.pixels) pixel = static_cast<uint8_t>(pixel + kTextColourCount);
  return out;
}

}  // namespace pelko::artgen
