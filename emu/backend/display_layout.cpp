// The geometry of the display in a host window or page, free of SDL so it can be checked on its
// own.
#include "emu/backend/display_layout.h"

#include <algorithm>

namespace pelko::emu {

namespace {

// Works out in integers where a 4:3 picture sits in its output, how far to enlarge the source
// beforehand, how large a window to open and which driver position a pointer means. The functions
// keep no state. The area from FitPictureArea is the kind of rectangle that ChoosePrescale and
// MapPointerToDriver take, so drawing and pointer mapping agree when both get the same one.
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;
// The share of the usable display a default window takes: the rest is left to its frame.
constexpr int kComfortableTenths = 9;
constexpr int kTenths = 10;

// The source must be above 0. For 320 to 1000 the factor is 4, but a texture limit of 1024 lowers
// it to 3.
int PrescaleAxis(int source, int target, int max_texture_size) {
  return std::clamp(max_texture_size / source, 1, EnlargementFactor(source, target));
}

// Splits the extent into max + 1 equal bands: with extent 960 and max 639, pixel 959 gives 639.
// Positions outside the picture clamp to its nearest edge.
int MapAxis(int pointer, int origin, int extent, int max) {
  if (extent <= 0) return 0;
  const long long units = static_cast<long long>(pointer - origin) * (max + 1) / extent;
  return static_cast<int>(std::clamp<long long>(units, 0, max));
}

}  // namespace

// Rounds up, so the enlarged source covers the target: 320 to 1000 gives 4, not 3.
int EnlargementFactor(int source, int target) {
  return std::max(1, (target + source - 1) / source);
}

PictureArea FitPictureArea(int output_width, int output_height, PictureFit fit) {
  PictureArea area;
  const int multiple = std::min(output_width / kBaseWindowWidth, output_height / kBaseWindowHeight);
  // An output smaller than the base size has multiple 0 and gets the largest 4:3 fit instead.
  if (fit == PictureFit::kWholeMultiple && multiple >= 1) {
    area.width = kBaseWindowWidth * multiple;
    area.height = kBaseWindowHeight * multiple;
  } else if (static_cast<long long>(output_width) * kAspectHeight <=
             static_cast<long long>(output_height) * kAspectWidth) {
    area.width = output_width;
    area.height = output_width * kAspectHeight / kAspectWidth;
  } else {
    // Wide outputs are bound by height: 1920x1080 gives 1440x1080, with 240 columns free on either
    // side.
    area.height = output_height;
    area.width = output_height * kAspectWidth / kAspectHeight;
  }
  area.x = (output_width - area.width) / 2;
  area.y = (output_height - area.height) / 2;
  return area;
}

Prescale ChoosePrescale(int source_width, int source_height, const PictureArea& area,
                        int max_texture_size) {
  if (source_width <= 0 || source_height <= 0) return {};
  return {PrescaleAxis(source_width, area.width, max_texture_size),
          PrescaleAxis(source_height, area.height, max_texture_size)};
}

// For 1920x1080 the room is 1728x972, height is the tighter limit, and the result is 1296x972.
WindowSize DefaultWindowSize(int usable_width, int usable_height) {
  const int room_width = usable_width * kComfortableTenths / kTenths;
  const int room_height = usable_height * kComfortableTenths / kTenths;
  const int by_height = room_height * kAspectWidth / kAspectHeight;
  // A whole number of 4:3 steps, so that the height comes out exact.
  const int width = std::min(room_width, by_height) / kAspectWidth * kAspectWidth;
  // The minimum is returned even where the usable area is smaller than that.
  if (width < kMinimumWindowWidth) return {kMinimumWindowWidth, kMinimumWindowHeight};
  return {width, width / kAspectWidth * kAspectHeight};
}

// Gives 0 when not even one base-sized window fits, so callers must handle that result.
int FittingScale(int scale, int usable_width, int usable_height) {
  return std::max(
      0, std::min({scale, usable_width / kBaseWindowWidth, usable_height / kBaseWindowHeight}));
}

DriverPoint MapPointerToDriver(int pointer_x, int pointer_y, const PictureArea& area, int x_max,
                               int y_max) {
  return {MapAxis(pointer_x, area.x, area.width, x_max),
          MapAxis(pointer_y, area.y, area.height, y_max)};
}

}  // namespace pelko::emu
