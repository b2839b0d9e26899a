// Titles, labels and frames on the 320x200 screen: the pen and box, ink over a picture, the
// frame's outline, and that nothing lands past the screen's 64,000 bytes.
#include <gtest/gtest.h>

#include <vector>

#include "display/font.h"
#include "display/vga_operations.h"
#include "tests/support/test_pc.h"

namespace pelko::test {
namespace {

constexpr uint8_t kPictureColour = 0x40;

uint8_t PicturePixel(int offset) {
  return static_cast<uint8_t>(kPictureColour + offset % 7);
}

// The menus' mode with a patterned screen and a font whose glyph 'A' is a known shape and
// glyph 0xDB is solid; every other glyph is empty.
struct ScreenBench : TestPc {
  static constexpr uint8_t kSolid = 0xDB;
  static constexpr uint8_t kShapeRows[kGlyphHeight] = {
      0x81, 0x42, 0x24, 0x18, 0xFF, 0x00, 0x01, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x3C};
  ScreenBench() {
    SetVideoMode(m, 0x13);
    for (int offset = 0; offset < kScreenBytes; ++offset) {
      WriteScreenByte(m, static_cast<uint16_t>(offset), PicturePixel(offset));
    }
    for (int row = 0; row < kGlyphHeight; ++row) {
      m.draw.font['A' * kGlyphHeight + row] = kShapeRows[row];
      m.draw.font[kSolid * kGlyphHeight + row] = 0xFF;
    }
  }
  uint8_t At(int x, int y) { return ReadScreenByte(m, static_cast<uint16_t>(y * 320 + x)); }
  void Label(uint16_t x, uint16_t y, const char* text) {
    m.draw.label_box.left = x;
    m.draw.label_box.top = y;
    DrawLabel(m, reinterpret_cast<const uint8_t*>(text));
  }
};

void ExpectBox(const LabelBox& box, int left, int top, int right, int bottom) {
  EXPECT_EQ(box.left, left);
  EXPECT_EQ(box.top, top);
  EXPECT_EQ(box.right, right);
  EXPECT_EQ(box.bottom, bottom);
}

TEST(DrawLabel, LeavesTheBoxOfTheText) {
  struct Case {
    uint16_t x, y;
    const char* text;
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {300, 180, "AA", 298, 178, 316, 196},
      {116, 170, "Exit to DOS", 114, 168, 204, 186},
      {10, 1, "", 8, 65535, 10, 17},  // an empty title at row 1: top wraps as a 16-bit value
      {40, 40, "", 38, 38, 40, 56},
  };
  for (const Case& c : cases) {
    ScreenBench bench;
    bench.Label(c.x, c.y, c.text);
    SCOPED_TRACE(c.text);
    ExpectBox(bench.m.draw.label_box, c.left, c.top, c.right, c.bottom);
  }
}

TEST(DrawLabel, WritesOnlyTheInkOfItsGlyphs) {
  ScreenBench bench;
  bench.m.draw.text_colour = 10;
  bench.Label(100, 50,
              "A\x01"
              "A");  // glyph 01h is empty here: it advances the pen and draws nothing
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      uint8_t want = PicturePixel(y * 320 + x);
      const int cell_x = x - 100, row = y - 50;
      if (row >= 0 && row < kGlyphHeight && cell_x >= 0 && cell_x < 24 && cell_x / 8 != 1) {
        if (ScreenBench::kShapeRows[row] & (0x80 >> (cell_x % 8))) want = 10;
      }
      ASSERT_EQ(bench.At(x, y), want) << x << "," << y;
    }
  }
}

TEST(DrawLabel, AnEmptyTextDrawsNothing) {
  ScreenBench bench;
  bench.Label(0, 0, "");
  for (int offset = 0; offset < kScreenBytes; ++offset) {
    ASSERT_EQ(ReadScreenByte(bench.m, static_cast<uint16_t>(offset)), PicturePixel(offset));
  }
}

TEST(DrawFrame, OutlinesTheBoxAndNothingElse) {
  ScreenBench bench;
  bench.m.draw.text_colour = 15;
  bench.Label(116, 170, "AAAAAAAAAAA");  // 11 characters: columns 114-204, rows 168-186
  const std::vector<uint8_t> before = [&] {
    std::vector<uint8_t> screen;
    for (int offset = 0; offset < kScreenBytes; ++offset) {
      screen.push_back(ReadScreenByte(bench.m, static_cast<uint16_t>(offset)));
    }
    return screen;
  }();
  DrawFrame(bench.m);
  ExpectBox(bench.m.draw.label_box, 114, 168, 204, 186);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool in_box = x >= 114 && x <= 204 && y >= 168 && y <= 186;
      const bool outline = in_box && (x == 114 || x == 204 || y == 168 || y == 186);
      ASSERT_EQ(bench.At(x, y), outline ? bench.m.draw.frame_colour : before[y * 320 + x])
          << x << "," << y;
    }
  }
}

TEST(Drawing, NothingLandsPastTheEndOfTheScreen) {
  ScreenBench bench;
  for (int offset = kScreenBytes; offset < 65536; ++offset) {
    WriteScreenByte(bench.m, static_cast<uint16_t>(offset), 0);
  }
  bench.m.draw.text_colour = 9;
  bench.Label(312, 190, "\xDB\xDB");  // the second cell starts at column 320
  DrawFrame(bench.m);                 // rows 188-206
  bench.m.draw.label_box = {5000, 5000, 6000, 6000};
  DrawFrame(bench.m);
  for (int offset = kScreenBytes; offset < 65536; ++offset) {
    ASSERT_EQ(ReadScreenByte(bench.m, static_cast<uint16_t>(offset)), 0) << offset;
  }
  EXPECT_EQ(bench.At(312, 199), 9);                          // the last row on screen has its ink
  EXPECT_EQ(bench.At(310, 199), bench.m.draw.frame_colour);  // and its frame column
}

}  // namespace
}  // namespace pelko::test
