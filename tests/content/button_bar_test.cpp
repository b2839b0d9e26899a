// The reader's button bar: 640x48 in the 16 text colours, its buttons where the reader's
// click areas are, an up arrow to page back and a down arrow to page forward.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/content/demo_issue.h"

namespace pelko::test {
namespace {

constexpr int kButtonBarEntry = 4;
constexpr int kWidth = 640, kHeight = 48;
constexpr int kFirstButtonRow = 3, kLastButtonRow = 46;
constexpr uint8_t kArrowColour = 14;

struct Span {
  int left, right;
};
constexpr Span kPageBack = {1, 68}, kPageForward = {70, 137}, kTitlePanel = {139, 569},
               kExit = {571, 638};

uint8_t At(const issue::Picture& bar, int x, int y) {
  return bar.pixels[y * kWidth + x];
}

TEST(ButtonBar, UsesTheSixteenTextColoursOnly) {
  const issue::Picture bar = DemoPicture(kButtonBarEntry);
  ASSERT_EQ(bar.width, kWidth);
  ASSERT_EQ(bar.height, kHeight);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(bar.palette[c], issue::TextColours()[c]) << c;
  for (int c = 16; c < 256; ++c) EXPECT_EQ(bar.palette[c], issue::Rgb{}) << c;
  EXPECT_LT(*std::max_element(bar.pixels.begin(), bar.pixels.end()), 16);
}

TEST(ButtonBar, DrawsItsButtonsOnRowsThreeToFortySix) {
  const issue::Picture bar = DemoPicture(kButtonBarEntry);
  ASSERT_EQ(bar.pixels.size(), size_t(kWidth * kHeight));
  for (int y : {0, 1, 2, 47}) {
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(At(bar, x, y), 0) << x << "," << y;
  }
  // Each button's edges lie exactly on its columns and rows; the gaps between stay black.
  for (Span span : {kPageBack, kPageForward, kTitlePanel, kExit}) {
    for (int x = span.left; x <= span.right; ++x) {
      ASSERT_NE(At(bar, x, kFirstButtonRow), 0) << x;
      ASSERT_NE(At(bar, x, kLastButtonRow), 0) << x;
    }
    for (int y = kFirstButtonRow; y <= kLastButtonRow; ++y) {
      ASSERT_NE(At(bar, span.left, y), 0) << span.left << "," << y;
      ASSERT_NE(At(bar, span.right, y), 0) << span.right << "," << y;
    }
  }
  for (int x : {0, 69, 138, 570, 639}) {
    for (int y = 0; y < kHeight; ++y) ASSERT_EQ(At(bar, x, y), 0) << x << "," << y;
  }
}

// The row of the arrow's widest part (its head's base) against its first and last rows.
struct ArrowShape {
  int top = -1, bottom = -1, widest = -1;
};
ArrowShape ShapeOfArrow(const issue::Picture& bar, Span span) {
  ArrowShape shape;
  int widest = 0;
  for (int y = kFirstButtonRow; y <= kLastButtonRow; ++y) {
    const int width = static_cast<int>(std::count_if(&bar.pixels[y * kWidth + span.left],
                                                     &bar.pixels[y * kWidth + span.right + 1],
                                                     [](uint8_t p) { return p == kArrowColour; }));
    if (width == 0) continue;
    if (shape.top < 0) shape.top = y;
    shape.bottom = y;
    if (width > widest) {
      widest = width;
      shape.widest = y;
    }
  }
  return shape;
}

TEST(ButtonBar, PageBackPointsUpAndPageForwardDown) {
  const issue::Picture bar = DemoPicture(kButtonBarEntry);
  ASSERT_EQ(bar.pixels.size(), size_t(kWidth * kHeight));
  const ArrowShape back = ShapeOfArrow(bar, kPageBack), forward = ShapeOfArrow(bar, kPageForward);
  ASSERT_GE(back.top, 0);
  ASSERT_GE(forward.top, 0);
  EXPECT_LT(back.widest - back.top, back.bottom - back.widest);  // the head is at the top
  EXPECT_GT(forward.widest - forward.top, forward.bottom - forward.widest);
}

}  // namespace
}  // namespace pelko::test
