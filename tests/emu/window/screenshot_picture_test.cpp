// Screenshots at 4:3: a menu's 320x200 in 5x6 blocks of its own pixels, the reader's 640x480
// untouched, the text screen through the window's scaler.
#include "emu/window/screenshot_picture.h"

#include <gtest/gtest.h>

namespace pelko::emu {
namespace {

// Every pixel different from its neighbours, so that a block out of place shows.
Frame Numbered(int width, int height) {
  Frame frame;
  frame.Resize(width, height);
  for (size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = static_cast<uint32_t>(i);
  return frame;
}

TEST(ScreenshotAt4To3, EachModeIsSavedAsItIsSeen) {
  struct Case {
    int width, height, shot_width, shot_height;
  };
  const Case cases[] = {{320, 200, 1600, 1200}, {640, 480, 640, 480}, {720, 400, 1440, 1080}};
  for (const Case& c : cases) {
    const Frame frame = Numbered(c.width, c.height);
    const Frame shot = ScreenshotAt4To3(frame);
    EXPECT_EQ(shot.width, c.shot_width) << c.width << "x" << c.height;
    EXPECT_EQ(shot.height, c.shot_height) << c.width << "x" << c.height;
    if (shot.width == frame.width) {
      EXPECT_EQ(shot.pixels, frame.pixels);
    }
  }
}

TEST(ScreenshotAt4To3, A320x200FrameBecomesBlocksOfItsOwnPixels) {
  const Frame frame = Numbered(320, 200);
  const Frame shot = ScreenshotAt4To3(frame);
  ASSERT_EQ(shot.pixels.size(), 1600u * 1200);
  int misses = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) misses += shot.At(x, y) != frame.At(x / 5, y / 6);
  }
  EXPECT_EQ(misses, 0);
}

}  // namespace
}  // namespace pelko::emu
