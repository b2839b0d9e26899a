// Where the emulated display lands in a window: the 4:3 picture area, the integer
// pre-scale that keeps pixels crisp, the default window size and the pointer mapping.
#pragma once

namespace pelko::emu {

struct PictureArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Prescale {
  int x = 1;
  int y = 1;
};

// How the picture fills its output: as the largest 4:3 area, or as the largest whole
// multiple of the 640x480 picture (where none fits, as the largest area).
enum class PictureFit { kLargest, kWholeMultiple };

// The picture's area centred in an output of the given size (black elsewhere).
PictureArea FitPictureArea(int output_width, int output_height,
                           PictureFit fit = PictureFit::kLargest);

// The smallest whole factor that enlarges source to at least target pixels, at least 1.
int EnlargementFactor(int source, int target);

// Whole factors per axis by which the source is first enlarged (nearest neighbour) so that
// the final linear filter shrinks it slightly at most; limited so the result stays within
// max_texture_size.
Prescale ChoosePrescale(int source_width, int source_height, const PictureArea& area,
                        int max_texture_size);

// A window of scale n is n times this size.
inline constexpr int kBaseWindowWidth = 640;
inline constexpr int kBaseWindowHeight = 480;
// The window never gets smaller than this.
inline constexpr int kMinimumWindowWidth = 320;
inline constexpr int kMinimumWindowHeight = 240;

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The largest exactly 4:3 window within about nine tenths of a display's usable area, so
// that its frame and the desktop's panels still fit; never below the minimum window.
WindowSize DefaultWindowSize(int usable_width, int usable_height);

// The asked scale, or the largest smaller one whose window fits a display's usable area
// whole; 0 when not even scale 1 fits.
int FittingScale(int scale, int usable_width, int usable_height);

struct DriverPoint {
  int x = 0;
  int y = 0;
};

// A pointer position in output pixels, as the picture area is (on high-density displays
// a window's coordinates are fewer), in mouse driver units 0..x_max, 0..y_max; outside the
// picture area clamped to its edge.
DriverPoint MapPointerToDriver(int pointer_x, int pointer_y, const PictureArea& area, int x_max,
                               int y_max);

}  // namespace pelko::emu
