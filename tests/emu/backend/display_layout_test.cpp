// The window's geometry: letterboxing at 4:3, the crisp pre-scale, the default size and
// the pointer mapping onto the mouse driver's ranges.
#include "emu/backend/display_layout.h"

#include <gtest/gtest.h>

namespace pelko::emu {
namespace {

TEST(FitPictureArea, LetterboxesAt4To3) {
  struct Case {
    int width, height;
    PictureArea expected;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},        // exactly 4:3
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
      {800, 1000, {0, 200, 800, 600}},     // tall: bars above and below
      {641, 480, {0, 0, 640, 480}},        // an odd pixel of slack stays on the right
  };
  for (const Case& c : cases) {
    const PictureArea area = FitPictureArea(c.width, c.height);
    EXPECT_EQ(area.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(area.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(area.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(area.height, c.expected.height) << c.width << "x" << c.height;
  }
}

TEST(FitPictureArea, AWholeMultipleOf640x480WhereOneFits) {
  struct Case {
    int width, height;
    PictureArea expected;
  };
  const Case cases[] = {
      {1920, 1080, {320, 60, 1280, 960}},  // 1440x1080 would fit, but is no whole multiple
      {1366, 768, {363, 144, 640, 480}},  {2560, 1440, {320, 0, 1920, 1440}},
      {1280, 960, {0, 0, 1280, 960}},  // exactly twice
      {600, 450, {0, 0, 600, 450}},    // smaller than one: the largest 4:3 area
  };
  for (const Case& c : cases) {
    const PictureArea area = FitPictureArea(c.width, c.height, PictureFit::kWholeMultiple);
    EXPECT_EQ(area.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(area.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(area.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(area.height, c.expected.height) << c.width << "x" << c.height;
  }
}

TEST(ChoosePrescale, EnlargesEachAxisUntilTheFilterOnlyShrinks) {
  struct Case {
    int source_width, source_height, area_width, area_height, max_texture;
    Prescale expected;
  };
  const Case cases[] = {
      {320, 200, 1280, 960, 8192, {4, 5}},    // 200 lines stretched to 4:3 need 4.8
      {640, 480, 1280, 960, 8192, {2, 2}},    // exact multiple: no filtering left to do
      {720, 400, 1280, 960, 8192, {2, 3}},    // the text screen
      {320, 200, 200, 150, 8192, {1, 1}},     // a window smaller than the picture
      {320, 200, 8000, 6000, 2048, {6, 10}},  // capped by the renderer's texture size
  };
  for (const Case& c : cases) {
    const Prescale p = ChoosePrescale(c.source_width, c.source_height,
                                      {0, 0, c.area_width, c.area_height}, c.max_texture);
    EXPECT_EQ(p.x, c.expected.x) << c.source_width << " to " << c.area_width;
    EXPECT_EQ(p.y, c.expected.y) << c.source_height << " to " << c.area_height;
  }
}

TEST(DefaultWindowSize, Largest4To3WindowWithinNineTenthsOfTheScreen) {
  struct Case {
    int usable_width, usable_height;
    WindowSize expected;
  };
  const Case cases[] = {
      {1280, 1024, {1152, 864}},  // narrow: the width decides
      {1366, 768, {920, 690}},    // wide: the height decides, rounded down to exact 4:3
      {1600, 900, {1080, 810}},  {1920, 1080, {1296, 972}},
      {1920, 1050, {1260, 945}},  // a panel takes 30 rows
      {300, 200, {320, 240}},     // a tiny screen still gets the minimum window
  };
  for (const Case& c : cases) {
    const WindowSize size = DefaultWindowSize(c.usable_width, c.usable_height);
    EXPECT_EQ(size.width, c.expected.width) << c.usable_width << "x" << c.usable_height;
    EXPECT_EQ(size.height, c.expected.height) << c.usable_width << "x" << c.usable_height;
  }
}

TEST(FittingScale, TheAskedScaleOrTheLargestWholeWindowThatFitsTheUsableArea) {
  struct Case {
    int scale, usable_width, usable_height, expected;
  };
  const Case cases[] = {
      {3, 1366, 728, 1},   // 1920x1440 would hang off; 640x480 fits
      {2, 1920, 1050, 2},  // 1280x960 fits under a panel
      {3, 1920, 1050, 2},  // 1920x1440 is too high, however wide the screen
      {2, 1280, 1024, 2}, {4, 2560, 1440, 3}, {1, 1024, 768, 1},  // fits as asked
      {2, 639, 2000, 0},                                          // not even 640 wide: none fits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FittingScale(c.scale, c.usable_width, c.usable_height), c.expected)
        << c.scale << " on " << c.usable_width << "x" << c.usable_height;
  }
}

TEST(MapPointerToDriver, CoversTheDriverRangeFromThePictureAreaOnly) {
  const PictureArea area{240, 0, 1440, 1080};  // 1920x1080, letterboxed
  struct Case {
    int x, y, y_max;
    DriverPoint expected;
  };
  const Case cases[] = {
      {240, 0, 199, {0, 0}},                // top left of the picture
      {240 + 1439, 1079, 199, {639, 199}},  // bottom right
      {240 + 720, 540, 199, {320, 100}},    // centre
      {240 + 720, 540, 479, {320, 240}},    // the same spot in the 640x480 range
      {0, 2000, 199, {0, 199}},             // in the bar and below: clamped to the edge
      {1919, -5, 479, {639, 0}},
  };
  for (const Case& c : cases) {
    const DriverPoint p = MapPointerToDriver(c.x, c.y, area, 639, c.y_max);
    EXPECT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace pelko::emu
