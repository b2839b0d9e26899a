// Picture entries: the colour map's conversion to DAC levels, and ShowPicture's pixels and
// palettes, with the display left as it was.
#include "display/picture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "display/palette.h"
#include "display/vga_operations.h"
#include "emu/vga.h"
#include "tests/support/test_issue.h"
#include "tests/support/test_pc.h"

namespace pelko {
namespace {

// Checks the conversion of a palette on its own, then whole pictures drawn through the emulated
// PC. The fixture opens a test issue and sets the 320x200 mode, so its tests compare screen bytes
// and palettes with the raw entries the issue is built from. ShowPicture leaves its colours in the
// palette arrays, and the DAC stays black until FadeIn.
TEST(ConvertPalette, DropsTheTwoLowBitsAndTurnsBgrIntoRgb) {
  test::TestPc bench;
  Palette& raw = bench.m.palette.current;
  raw.fill(0);
  const uint8_t stored[][3] = {{0x10, 0x80, 0xFC}, {0, 1, 3}, {252, 253, 255}};
  // The first triple is stored blue, green, red: 0xFC >> 2 = 63 comes out first, then 0x80 >> 2 =
  // 32 and 0x10 >> 2 = 4.
  const uint8_t expected[][3] = {{63, 32, 4}, {0, 0, 0}, {63, 63, 63}};
  const int entries[] = {0, 1, 255};
  for (int e = 0; e < 3; ++e) std::copy_n(stored[e], 3, &raw[entries[e] * 3]);

  ConvertPalette(bench.m);

  for (int e = 0; e < 3; ++e) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(bench.m.palette.current[entries[e] * 3 + c], expected[e][c]);
      EXPECT_EQ(bench.m.palette.target[entries[e] * 3 + c], expected[e][c]);
    }
  }
}

class ShowPictureTest : public ::testing::Test {
 protected:
  ShowPictureTest() : bench_(IssueConfig(), /*open_overlay=*/true) {
    SetVideoMode(bench_.m, emu::kMode320x200x256);
  }

  static emu::PcConfig IssueConfig() {
    emu::PcConfig config;
    config.own_path = test::TestIssuePath().string();
    return config;
  }

  test::TestPc bench_;
  // Bound to a member of bench_, so it must stay declared after it.
  Magazine& m = bench_.m;
  const std::vector<test::Bytes> entries_ = test::MakeTestEntries();
};

TEST_F(ShowPictureTest, DrawsThePixelsAndPreparesThePaletteWithoutShowingIt) {
  // Blacks out the DAC first, so that any level ShowPicture wrote would show up as non-zero below.
  BlackOut(m);
  const uint64_t frame = bench_.pc.frame();
  ShowPicture(m, 5);

  const test::Bytes& entry = entries_[5];
  for (int i = 0; i < kScreenBytes; ++i) {
    ASSERT_EQ(ReadScreenByte(m, static_cast<uint16_t>(i)), entry[kPicturePixelOffset + i])
        << "pixel " << i;
  }
  for (int i = 0; i < kPaletteBytes; ++i) {
    // Mirrors the index within each triple: i = 3 reads map byte 5, i = 4 byte 4 and i = 5 byte 3.
    const uint8_t raw = entry[kColourMapOffset + i / 3 * 3 + (2 - i % 3)];
    ASSERT_EQ(m.palette.target[i], raw >> 2) << "byte " << i;
  }
  EXPECT_EQ(m.palette.current, m.palette.target);
  EXPECT_EQ(bench_.pc.frame(), frame);
  for (int e = 0; e < 256; ++e) ASSERT_EQ(bench_.pc.vga().DacLevel(e, 0), 0) << "entry " << e;

  FadeIn(m);
  EXPECT_EQ(bench_.pc.vga().DacLevel(15, 0), m.palette.target[15 * 3]);
}

TEST_F(ShowPictureTest, ANewPictureReplacesTheLastOne) {
  const auto pixels = [](const test::Bytes& entry) {
    return test::Bytes(entry.begin() + kPicturePixelOffset, entry.end());
  };
  // If both entries held the same pixels, a second call that drew nothing would pass.
  ASSERT_NE(pixels(entries_[5]), pixels(entries_[6]));
  ShowPicture(m, 5);
  ShowPicture(m, 6);
  test::Bytes screen(kScreenBytes);
  for (int i = 0; i < kScreenBytes; ++i) screen[i] = ReadScreenByte(m, static_cast<uint16_t>(i));
  EXPECT_EQ(screen, pixels(entries_[6]));
}

}  // namespace
}  // namespace pelko
