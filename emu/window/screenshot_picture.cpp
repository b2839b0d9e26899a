// Screenshots at 4:3, made with the window's own scaler: with whole factors it only repeats
// pixels, so a menu's shot keeps every pixel crisp.
#include "emu/window/screenshot_picture.h"

#include <numeric>

#include "emu/backend/picture_scaler.h"

namespace pelko::emu {
namespace {

constexpr int kAspectWidth = 4, kAspectHeight = 3;
constexpr int kLargestBlockWidth = 1600;
constexpr int kScaledWidthFactor = 2;

struct ShotSize {
  int width, height;
};

ShotSize SizeAt4To3(int width, int height) {
  if (width * kAspectHeight == height * kAspectWidth) return {width, height};
  // The least whole factors x and y with width * x : height * y = 4 : 3.
  const int wide = height * kAspectWidth, high = width * kAspectHeight;
  const int common = std::gcd(wide, high);
  const int x = wide / common, y = high / common;
  if (width * x <= kLargestBlockWidth) return {width * x, height * y};
  const int shot_width = width * kScaledWidthFactor;
  return {shot_width, shot_width / kAspectWidth * kAspectHeight};
}

}  // namespace

Frame ScreenshotAt4To3(const Frame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return frame;
  const ShotSize size = SizeAt4To3(frame.width, frame.height);
  if (size.width == frame.width && size.height == frame.height) return frame;
  Frame shot;
  shot.Resize(size.width, size.height);
  PictureScaler scaler;
  scaler.Scale(frame, size.width, size.height, shot.pixels.data(), size.width,
               /*out_holds_previous=*/false);
  return shot;
}

}  // namespace pelko::emu
