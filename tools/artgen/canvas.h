// A true-colour drawing surface in sRGB (components 0-1), where the pictures are painted
// before they are reduced to the 256 colours.
#pragma once

#include <vector>

namespace pelko::artgen {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

Rgb operator+(Rgb a, Rgb b);
Rgb operator*(Rgb a, float k);
Rgb Mix(Rgb a, Rgb b, float t);  // t = 0 gives a, 1 gives b
Rgb FromBytes(int r, int g, int b);

// A colour ramp: stops at ascending positions 0-1, read with linear blending between them.
struct RampStop {
  float at;
  Rgb colour;
};
Rgb ReadRamp(const std::vector<RampStop>& ramp, float t);

float Clamp01(float v);

// Relative luminance of an sRGB colour (0 black, 1 white), and the colour whose luminance is
// this factor times its own, with the same hue.
float RelativeLuminance(Rgb colour);
Rgb ScaleLuminance(Rgb colour, float factor);
float SmoothStep(float edge0, float edge1, float v);

class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = {});
  int width() const { return width_; }
  int height() const { return height_; }
  Rgb& at(int x, int y) { return pixels_[y * width_ + x]; }
  const Rgb& at(int x, int y) const { return pixels_[y * width_ + x]; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Blends a colour over the pixel with this coverage (0-1); outside the canvas nothing happens.
  void Blend(int x, int y, Rgb colour, float coverage);

 private:
  int width_, height_;
  std::vector<Rgb> pixels_;
};

}  // namespace pelko::artgen
