// The true-colour surface and the colour arithmetic that the scenes share.
#include "tools/artgen/canvas.h"

#include <algorithm>

namespace pelko::artgen {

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
