// The retrace clock: polls of 3DAh that would repeat their answer wait, so retrace loops
// take exactly their frames; a poll inside a retrace answers at once.
#include <gtest/gtest.h>

#include <sstream>

#include "emu/pc.h"

namespace pelko::emu {
namespace {

class CountingHost : public Host {
 public:
  void WaitForRetrace(Pc& pc) override {
    ++retrace_waits;
    pc.BeginRetrace();
  }
  void WaitForMouse(Pc&) override { ++mouse_waits; }
  int retrace_waits = 0;
  int mouse_waits = 0;
};

class PcClockTest : public ::testing::Test {
 protected:
  PcClockTest() { pc.SetHost(&host); }
  bool InRetrace() { return (pc.In(0x3DA) & 0x08) != 0; }
  void WaitFrames(int n) {
    for (int i = 0; i < n; ++i) {
      while (!InRetrace()) {
      }
      while (InRetrace()) {
      }
    }
  }

  std::ostringstream console;
  Pc pc{PcConfig{}, console};
  CountingHost host;
};

TEST_F(PcClockTest, WaitFramesLoopsTakeExactlyTheirFrames) {
  EXPECT_EQ(pc.frame(), 0u);
  for (int n : {1, 2, 200}) {
    const uint64_t before = pc.frame();
    WaitFrames(n);
    EXPECT_EQ(pc.frame() - before, static_cast<uint64_t>(n));
  }
  EXPECT_EQ(host.retrace_waits, 203);
}

TEST_F(PcClockTest, APollInsideARetraceAnswersAtOnce) {
  pc.BeginRetrace();  // the host began one while the program was elsewhere
  EXPECT_TRUE(InRetrace());
  EXPECT_EQ(host.retrace_waits, 0);
  EXPECT_FALSE(InRetrace());  // the next poll would repeat itself: the retrace ends
  EXPECT_EQ(pc.frame(), 1u);
  EXPECT_TRUE(InRetrace());  // and the one after waits for the next
  EXPECT_EQ(host.retrace_waits, 1);
  EXPECT_EQ(pc.In(0x3DA), 0x00);
  EXPECT_EQ(pc.In(0x3DA), 0x09);
}

TEST_F(PcClockTest, StatusReadsBetweenOtherPortAccessesAreNoWait) {
  for (uint8_t i = 0; i < 16; ++i) {  // the attribute controller's flip-flop reset
    pc.In(0x3DA);
    pc.Out(0x3C0, i);
    pc.Out(0x3C0, i);
  }
  EXPECT_EQ(pc.frame(), 0u);
  WaitFrames(2);
  EXPECT_EQ(pc.frame(), 2u);
}

TEST_F(PcClockTest, RetracePeriodsFollowTheModesTimings) {
  EXPECT_NEAR(1.0 / pc.RetracePeriodSeconds(), 70.086, 0.001);
  pc.vga().SetMode(kMode640x480x16);
  EXPECT_NEAR(1.0 / pc.RetracePeriodSeconds(), 59.94, 0.01);
  pc.vga().SetMode(kMode320x200x256);
  EXPECT_NEAR(1.0 / pc.RetracePeriodSeconds(), 70.086, 0.001);
}

TEST_F(PcClockTest, KeyboardControllerCommandsSwitchTheKeyboard) {
  pc.Out(0x64, 0xAD);
  EXPECT_FALSE(pc.keyboard().enabled());
  pc.Out(0x64, 0xAE);
  EXPECT_TRUE(pc.keyboard().enabled());
}

}  // namespace
}  // namespace pelko::emu
