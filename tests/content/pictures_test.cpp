// The demo issue's pictures keep the palette rules the program relies on: colour 0 black,
// the 16 text colours at 0-15, level 63 the brightest; the title ends in black rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/content/demo_issue.h"

namespace pelko::test {
namespace {

constexpr int kPictureEntries[] = {0, 38, 1, 2, 5, 25, 10, 6, 58, 36, 37, 57, 34, 32, 33};
constexpr int kTitleEntry = 2;
constexpr int kTitleBlackRows = 16;

int DacLevel(uint8_t value) {
  return value >> 2;
}

TEST(DemoPictures, KeepThePaletteRules) {
  for (int entry : kPictureEntries) {
    SCOPED_TRACE("entry " + std::to_string(entry));
    const issue::Picture picture = DemoPicture(entry);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(picture.palette[c], issue::TextColours()[c]) << c;
    int brightest = 0;
    for (const issue::Rgb& colour : picture.palette) {
      brightest = std::max({brightest, DacLevel(colour.r), DacLevel(colour.g), DacLevel(colour.b)});
    }
    EXPECT_EQ(brightest, 63);
  }
}

TEST(DemoPictures, TitleEndsInBlackRowsForTheBounce) {
  const issue::Picture title = DemoPicture(kTitleEntry);
  ASSERT_EQ(title.pixels.size(), 320u * 200u);
  for (int y = 200 - kTitleBlackRows; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(title.palette[title.pixels[y * 320 + x]], issue::Rgb{}) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace pelko::test
