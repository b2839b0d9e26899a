// The true-colour surface and the colour arithmetic that the scenes share.
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace pelko::artgen {

// Does the colour arithmetic on sRGB components as they stand; the two luminance functions decode
// to linear light and back instead. Sums and products are not clamped, so a component can pass 1
// between steps. Canvas::Blend builds on Mix and limits its coverage to 0-1.
Rgb operator+(Rgb a, Rgb b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Rgb operator*(Rgb a, float k) {
  return {a.r * k, a.g * k, a.b * k};
}
Rgb Mix(Rgb a, Rgb b, float t) {
  return a * (1 - t) + b * t;
}
Rgb FromBytes(int r, int g, int b) {
  return {r / 255.0f, g / 255.0f, b / 255.0f};
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

namespace {

float ToLinear(float c) {
  c = Clamp01(c);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float FromLinear(float l) {
  return l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1 / 2.4f) - 0.055f;
}

}  // namespace

float RelativeLuminance(Rgb c) {
  return 0.2126f * ToLinear(c.r) + 0.7152f * ToLinear(c.g) + 0.0722f * ToLinear(c.b);
}

// Relative luminance is a weighted sum of linear channels, so one factor on all three scales it
// exactly. A factor above 1 can return components above 1.
Rgb ScaleLuminance(Rgb c, float factor) {
  return {FromLinear(ToLinear(c.r) * factor), FromLinear(ToLinear(c.g) * factor),
          FromLinear(ToLinear(c.b) * factor)};
}

float SmoothStep(float edge0, float edge1, float v) {
  const float t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

Rgb ReadRamp(const std::vector<RampStop>& ramp, float t) {
  if (t <= ramp.front().at) return ramp.front().colour;
  for (size_t i = 1; i < ramp.size(); ++i) {
    if (t <= ramp[i].at) {
      const float span = ramp[i].at - ramp[i - 1].at;
      return Mix(ramp[i - 1].colour, ramp[i].colour, (t - ramp[i - 1].at) / span);
    }
  }
  return ramp.back().colour;
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(width * height, fill) {}

void Canvas::Blend(int x, int y, Rgb colour, float coverage) {
  if (!Contains(x, y) || coverage <= 0) return;
  Rgb& pixel = at(x, y);
  pixel = Mix(pixel, colour, Clamp01(coverage));
}

}  // namespace pelko::artgen
