// The mouse as the program sees it: the polled state and what one click reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/vga_operations.h"
#include "emu/mouse_driver.h"
#include "input/mouse.h"
#include "tests/support/test_pc.h"

namespace pelko::test {
namespace {

using Step = std::function<void(emu::MouseDriver&)>;

// Drives an emulated mouse driver and compares the mouse fields the program ends up with. Buttons
// and Move return closures that a bench queues, so a case reads as a timeline of driver states
// which WaitClick works through while it waits. The PollMouse and cursor tests set the driver
// directly and queue nothing.
Step Buttons(uint16_t buttons) {
  return [buttons](emu::MouseDriver& d) { d.HostSetButtons(buttons); };
}
Step Move(int driver_x, int y) {
  return [driver_x, y](emu::MouseDriver& d) { d.HostMove(driver_x, y); };
}

constexpr uint16_t kLeft = emu::kMouseLeft;
constexpr uint16_t kRight = emu::kMouseRight;
constexpr uint16_t kMiddle = emu::kMouseMiddle;

// A bench in the menus' mode, with the driver's ranges fitted to it.
struct MenuModeBench : TestPc {
  // The mode is set before the reset, because the reset fits the driver's ranges to the mode in
  // force.
  MenuModeBench() {
    SetVideoMode(m, 0x13);
    ResetMouse(m);
  }
};

struct ClickCase {
  std::string name;
  std::vector<Step> steps;
  // Left is 0 or 1, right is 0 or 2, and any is the two combined, so both buttons give 3.
  uint8_t left, right, any;
  uint16_t x, y;
};

TEST(WaitClick, ReportsTheButtonsOfThePressAndThePositionOfTheRelease) {
  // The buttons are fixed by the poll that first sees left or right down: right joining a held
  // left still gives 1, 0, 1. The position comes later, from the release: pressed at driver column
  // 20 and let go at 601, the click reports column 300.
  const std::vector<ClickCase> cases = {
      {"left alone", {Move(100, 50), Buttons(kLeft), Buttons(0)}, 1, 0, 1, 50, 50},
      {"right alone", {Move(100, 50), Buttons(kRight), Buttons(0)}, 0, 2, 2, 50, 50},
      {"middle alone is no click",
       {Buttons(kMiddle), Buttons(0), Move(200, 60), Buttons(kLeft), Buttons(0)},
       1,
       0,
       1,
       100,
       60},
      {"middle held under a left click", {Buttons(kMiddle | kLeft), Buttons(0)}, 1, 0, 1, 160, 100},
      {"right pressed while left is held",
       {Buttons(kLeft), Buttons(kLeft | kRight), Buttons(0)},
       1,
       0,
       1,
       160,
       100},
      {"left let go first while right is still held",
       {Buttons(kLeft), Buttons(kLeft | kRight), Buttons(kRight), Buttons(0)},
       1,
       0,
       1,
       160,
       100},
      {"both seen down by one poll", {Buttons(kLeft | kRight), Buttons(0)}, 1, 2, 3, 160, 100},
      {"press here, release there",
       {Move(20, 30), Buttons(kLeft), Move(601, 150), Buttons(0)},
       1,
       0,
       1,
       300,
       150},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    MenuModeBench bench;  // a reset centres the pointer at driver (320, 100)
    // The whole script is queued before the call, since WaitClick returns only once the click is
    // over.
    for (const Step& step : c.steps) bench.QueueMouse(step);
    WaitClick(bench.m);
    EXPECT_EQ(bench.m.mouse.left, c.left);
    EXPECT_EQ(bench.m.mouse.right, c.right);
    EXPECT_EQ(bench.m.mouse.any, c.any);
    EXPECT_EQ(bench.m.mouse.x, c.x);
    EXPECT_EQ(bench.m.mouse.y, c.y);
  }
}

TEST(WaitClick, AButtonAlreadyHeldIsThePressAndOnlyItsReleaseIsAwaited) {
  MenuModeBench bench;
  // Set on the driver, not queued, so the button is down before the first poll.
  bench.pc.mouse().HostSetButtons(kRight);
  bench.QueueMouse(Buttons(0));
  WaitClick(bench.m);  // a fresh press would need more steps than there are
  EXPECT_EQ(bench.m.mouse.right, 2);
  EXPECT_EQ(bench.m.mouse.any, 2);
}

TEST(WaitClick, KeepsWaitingThroughAMiddleClick) {
  MenuModeBench bench;
  bench.QueueMouse(Buttons(kMiddle));
  bench.QueueMouse(Buttons(0));
  // The middle press and release use up the queue, and the exception shows that WaitClick was
  // still asking for input.
  EXPECT_THROW(WaitClick(bench.m), NoMoreInput);
}

TEST(PollMouse, HalvesTheDriversColumnAndKeepsItsRow) {
  struct Case {
    int driver_x, y;
    uint16_t x;
  };
  // The halving drops the remainder: driver column 1 gives 0 and 639 gives 319.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 7, 0}, Case{2, 8, 1}, Case{639, 199, 319}}) {
    MenuModeBench bench;
    bench.pc.mouse().HostMove(c.driver_x, c.y);
    // Middle is held as well, to show that it leaves any at 1.
    bench.pc.mouse().HostSetButtons(kLeft | kMiddle);
    PollMouse(bench.m);
    EXPECT_EQ(bench.m.mouse.x, c.x) << c.driver_x;
    EXPECT_EQ(bench.m.mouse.y, c.y) << c.driver_x;
    EXPECT_EQ(bench.m.mouse.left, 1);
    EXPECT_EQ(bench.m.mouse.right, 0);
    EXPECT_EQ(bench.m.mouse.any, 1);
  }
}

TEST(Cursor, ShowAndHideReachTheDriver) {
  MenuModeBench bench;  // the reset hid it
  EXPECT_EQ(ResetMouse(bench.m), emu::kMouseDriverPresent);
  EXPECT_FALSE(bench.pc.mouse().cursor_visible());
  ShowCursor(bench.m);
  EXPECT_TRUE(bench.pc.mouse().cursor_visible());
  HideCursor(bench.m);
  EXPECT_FALSE(bench.pc.mouse().cursor_visible());
}

}  // namespace
}  // namespace pelko::test
