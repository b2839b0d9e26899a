// The DAC's ports: index stepping and wrapping, separate read and write positions, the mask.
#include <gtest/gtest.h>

#include <sstream>

#include "emu/pc.h"

namespace pelko::emu {
namespace {

class DacTest : public ::testing::Test {
 protected:
  std::ostringstream console;
  Pc pc{PcConfig{}, console};
};

TEST_F(DacTest, WriteStepsAfterEveryThirdByteAndWrapsFrom255To0) {
  pc.Out(0x3C8, 255);
  for (uint8_t level : {1, 2, 3, 4, 5, 6, 7}) pc.Out(0x3C9, level);
  EXPECT_EQ(pc.vga().DacLevel(255, 0), 1);
  EXPECT_EQ(pc.vga().DacLevel(255, 2), 3);
  EXPECT_EQ(pc.vga().DacLevel(0, 0), 4);
  EXPECT_EQ(pc.vga().DacLevel(0, 2), 6);
  EXPECT_EQ(pc.vga().DacLevel(1, 0), 7);
  EXPECT_EQ(pc.In(0x3C8), 1);  // the write position
}

TEST_F(DacTest, Reading1536BytesGivesThe256EntriesTwice) {
  pc.vga().SetMode(kMode320x200x256);
  pc.Out(0x3C7, 0);
  std::vector<uint8_t> bytes(1536);
  for (uint8_t& b : bytes) b = pc.In(0x3C9);
  for (int i = 0; i < 768; ++i) {
    ASSERT_EQ(bytes[i], pc.vga().DacLevel(static_cast<uint8_t>(i / 3), i % 3)) << i;
    ASSERT_EQ(bytes[i + 768], bytes[i]) << i;
  }
}

TEST_F(DacTest, ReadAndWritePositionsAreSeparate) {
  pc.Out(0x3C8, 10);
  pc.Out(0x3C7, 20);
  EXPECT_EQ(pc.In(0x3C7), 3);  // the DAC reports its read state
  pc.Out(0x3C9, 63);
  pc.Out(0x3C9, 62);
  pc.Out(0x3C9, 61);
  EXPECT_EQ(pc.In(0x3C9), pc.vga().DacLevel(20, 0));
  EXPECT_EQ(pc.vga().DacLevel(10, 1), 62);
  pc.Out(0x3C8, 0);
  EXPECT_EQ(pc.In(0x3C7), 0);  // and its write state once a write index is set
}

TEST_F(DacTest, LevelsKeepSixBitsAndTheMaskSelectsEntries) {
  pc.vga().SetMode(kMode320x200x256);
  pc.Out(0x3C8, 1);
  for (uint8_t level : {0xFF, 0x40, 0x3F}) pc.Out(0x3C9, level);
  EXPECT_EQ(pc.vga().DacLevel(1, 0), 0x3F);
  EXPECT_EQ(pc.vga().DacLevel(1, 1), 0x00);
  pc.vga().WriteMemory(kGraphicsWindow, 0x81);
  pc.Out(0x3C6, 0x0F);  // pixel 81h now shows entry 1
  Frame frame;
  pc.RenderDisplay(frame, /*with_mouse_cursor=*/false);
  EXPECT_EQ(frame.At(0, 0), 0xFF00FFu);
}

}  // namespace
}  // namespace pelko::emu
