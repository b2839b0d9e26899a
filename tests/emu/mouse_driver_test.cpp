// The mouse driver: ranges and centring on a reset, the show/hide counter, and button
// changes handed out one per poll (queued while the program polls, collapsed otherwise).
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sstream>

#include "emu/pc.h"

namespace pelko::emu {
namespace {

// Runs one queued step per mouse wait; counts the waits.
class StepHost : public Host {
 public:
  // Starts the retrace at once, so a wait for it takes no real time.
  void WaitForRetrace(Pc& pc) override { pc.BeginRetrace(); }
  void WaitForMouse(Pc& pc) override {
    // Counted before the check for steps, so a wait that changes nothing is counted too.
    ++mouse_waits;
    if (steps.empty()) return;
    steps.front()(pc.mouse());
    // Popped only after the call, so the function object outlives its own run.
    steps.pop_front();
  }
  std::deque<std::function<void(MouseDriver&)>> steps;
  int mouse_waits = 0;
};

// Gives each test a PC whose waits go to a StepHost. A test queues a step to make something happen
// in the middle of a poll, or calls the Host methods directly for changes between polls.
class MouseDriverTest : public ::testing::Test {
 protected:
  MouseDriverTest() { pc.SetHost(&host); }
  std::ostringstream console;
  Pc pc{PcConfig{}, console};
  StepHost host;
};

TEST_F(MouseDriverTest, ResetCentresThePointerAndFitsTheRangesToTheMode) {
  const struct {
    uint8_t mode;
    int y_max;
    uint16_t centre_y;
  } cases[] = {
      {kModeText80x25, 199, 100}, {kMode320x200x256, 199, 100}, {kMode640x480x16, 479, 240}};
  for (const auto& c : cases) {
    pc.vga().SetMode(c.mode);
    // Moves the pointer off centre, so the centred position below must come from the reset.
    pc.mouse().HostMove(5, 5);
    EXPECT_EQ(pc.mouse().Reset(), kMouseDriverPresent);
    EXPECT_EQ(pc.mouse().x_max(), 639);
    EXPECT_EQ(pc.mouse().y_max(), c.y_max);
    EXPECT_EQ(pc.mouse().position().x, 320);
    EXPECT_EQ(pc.mouse().position().y, c.centre_y);
    pc.mouse().HostMove(-3, 1000);
    EXPECT_EQ(pc.mouse().position().x, 0);
    EXPECT_EQ(pc.mouse().position().y, c.y_max);
  }
}

TEST_F(MouseDriverTest, ShowAndHideCountAndShowNeverGoesAboveZero) {
  MouseDriver& mouse = pc.mouse();
  mouse.ShowCursor();
  mouse.Reset();
  EXPECT_FALSE(mouse.cursor_visible());
  // Counting from -1 after the reset, this hide gives -2, the next show -1, still hidden, and the
  // one after it 0, visible.
  mouse.HideCursor();
  mouse.ShowCursor();
  EXPECT_FALSE(mouse.cursor_visible());
  mouse.ShowCursor();
  EXPECT_TRUE(mouse.cursor_visible());
  // The counter stays at 0 here, so a single hide is enough to take the cursor away.
  mouse.ShowCursor();
  mouse.HideCursor();
  EXPECT_FALSE(mouse.cursor_visible());
  mouse.Reset();
  EXPECT_FALSE(mouse.cursor_visible());
}

TEST_F(MouseDriverTest, WithoutADriverResetAnswers0AndNothingShows) {
  PcConfig config;
  config.mouse_installed = false;
  Pc bare(config, console);
  EXPECT_EQ(bare.mouse().Reset(), 0);
  bare.mouse().ShowCursor();
  EXPECT_FALSE(bare.mouse().cursor_visible());
  bare.mouse().HostSetButtons(kMouseLeft);
  EXPECT_EQ(bare.mouse().GetStatus().buttons, 0);
}

TEST_F(MouseDriverTest, APressAndReleaseBetweenTwoPollsAreSeenByTwoPolls) {
  pc.mouse().Reset();
  // The first poll after a reset does not wait, which is why the count at the end is 1.
  EXPECT_EQ(pc.mouse().GetStatus().buttons, 0);
  // Both changes arrive inside a poll's wait, so they are queued rather than collapsed.
  host.steps.push_back([](MouseDriver& mouse) {
    mouse.HostSetButtons(kMouseLeft);
    mouse.HostSetButtons(0);
  });
  EXPECT_EQ(pc.mouse().GetStatus().buttons, kMouseLeft);
  EXPECT_TRUE(pc.mouse().HasPendingChanges());
  EXPECT_EQ(pc.mouse().GetStatus().buttons, 0);
  EXPECT_FALSE(pc.mouse().HasPendingChanges());
  EXPECT_EQ(host.mouse_waits, 1);
}

TEST_F(MouseDriverTest, ChangesWhileTheProgramIsNotPollingCollapseToTheHeldButtons) {
  pc.mouse().Reset();
  pc.mouse().GetStatus();
  for (uint16_t buttons : {kMouseLeft, uint16_t{0}, kMouseLeft, uint16_t{0}}) {
    pc.mouse().HostSetButtons(buttons);  // a double-click during a fade
  }
  // The last call left no button held, which is what the program saw last, so nothing is left to
  // report.
  EXPECT_FALSE(pc.mouse().HasPendingChanges());
  pc.mouse().HostSetButtons(kMouseRight);
  EXPECT_EQ(pc.mouse().GetStatus().buttons, kMouseRight);
}

TEST_F(MouseDriverTest, APollThatSeesNothingNewLetsTheHostRunFirst) {
  pc.mouse().Reset();
  // Uses up the news of the reset; without it the next poll would answer before the step could
  // run.
  pc.mouse().GetStatus();
  host.steps.push_back([](MouseDriver& mouse) { mouse.HostMove(400, 20); });
  const MouseStatus moved = pc.mouse().GetStatus();
  EXPECT_EQ(host.mouse_waits, 1);
  EXPECT_EQ(moved.x, 400);
  EXPECT_EQ(moved.y, 20);
  pc.mouse().HostMove(401, 20);
  EXPECT_EQ(pc.mouse().GetStatus().x, 401);  // something new: no wait
  EXPECT_EQ(host.mouse_waits, 1);
}

}  // namespace
}  // namespace pelko::emu
