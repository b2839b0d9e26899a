// What a backend at rest asks the PC: whether anything shown would change if it presented
// now or at the next retrace, and how many retraces the text cursor's blink leaves it.
#include <gtest/gtest.h>

#include <sstream>

#include "emu/pc.h"

namespace pelko::emu {
namespace {

class DisplayPendingTest : public ::testing::Test {
 protected:
  void Indexed(uint8_t index, uint8_t value) {
    pc.Out(0x3D4, index);
    pc.Out(0x3D5, value);
  }

  std::ostringstream console;
  Pc pc{PcConfig{}, console};
};

TEST_F(DisplayPendingTest, ReportsAChangeWithoutTakingIt) {
  pc.TakeDisplayChanged();
  EXPECT_FALSE(pc.DisplayChangePending());
  pc.Out(0x3C9, 1);  // a DAC write
  EXPECT_TRUE(pc.DisplayChangePending());
  EXPECT_TRUE(pc.DisplayChangePending());
  EXPECT_TRUE(pc.TakeDisplayChanged());
  EXPECT_FALSE(pc.DisplayChangePending());

  // A new display start shows only from the next retrace, but is pending already.
  Indexed(0x0D, 80);
  EXPECT_TRUE(pc.DisplayChangePending());
  pc.BeginRetrace();
  EXPECT_TRUE(pc.TakeDisplayChanged());
  EXPECT_FALSE(pc.DisplayChangePending());

  pc.mouse().Reset();
  pc.mouse().ShowCursor();
  pc.TakeDisplayChanged();
  pc.mouse().HostMove(100, 100);
  EXPECT_TRUE(pc.DisplayChangePending());
}

TEST_F(DisplayPendingTest, CountsTheRetracesUntilTheTextCursorBlinks) {
  pc.vga().SetCursorPosition(10, 0);
  EXPECT_EQ(pc.RetracesUntilBlink(), 8u);
  for (int i = 0; i < 3; ++i) pc.BeginRetrace();
  EXPECT_EQ(pc.RetracesUntilBlink(), 5u);
  for (int i = 0; i < 5; ++i) pc.BeginRetrace();
  EXPECT_EQ(pc.RetracesUntilBlink(), 8u);

  // A hidden cursor never blinks, so its blink is no change either.
  Indexed(0x0A, 0x20);  // cursor start, bit 5: off
  EXPECT_EQ(pc.RetracesUntilBlink(), 0u);
  pc.TakeDisplayChanged();
  for (int i = 0; i < 16; ++i) pc.BeginRetrace();
  EXPECT_FALSE(pc.TakeDisplayChanged());

  pc.vga().SetMode(kMode320x200x256);
  EXPECT_EQ(pc.RetracesUntilBlink(), 0u);
}

}  // namespace
}  // namespace pelko::emu
