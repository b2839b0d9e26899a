// Touch as the mouse: which button a gesture clicks, judged once the last finger lifts.
#include "emu/web/touch_gesture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "emu/mouse_driver.h"

namespace pelko::emu {
namespace {

// A finger count after each change: rising counts go down, falling counts come up.
struct GestureCase {
  const char* name;
  std::vector<int> fingers;
  std::optional<uint16_t> click;
};

std::optional<uint16_t> Play(TouchGesture& gesture, const std::vector<int>& fingers) {
  std::optional<uint16_t> click;
  int before = 0;
  for (const int now : fingers) {
    if (now > before) {
      gesture.FingersDown(now);
    } else {
      click = gesture.FingersUp(now);
    }
    before = now;
  }
  return click;
}

TEST(TouchGesture, TheMostFingersAtOncePickTheButtonWhenTheLastLifts) {
  const std::vector<GestureCase> cases = {
      {"one finger", {1, 0}, kMouseLeft},
      {"two fingers", {1, 2, 0}, kMouseRight},
      {"two, then one lifts first", {1, 2, 1, 0}, kMouseRight},
      {"three fingers", {1, 2, 3, 0}, kMouseRight},
      {"a finger still down", {1, 2, 1}, std::nullopt},
  };
  for (const GestureCase& c : cases) {
    TouchGesture gesture;
    EXPECT_EQ(Play(gesture, c.fingers), c.click) << c.name;
  }
}

TEST(TouchGesture, EachGestureStartsAfresh) {
  TouchGesture gesture;
  EXPECT_EQ(Play(gesture, {1, 2, 0}), kMouseRight);
  EXPECT_TRUE(gesture.idle());
  EXPECT_EQ(Play(gesture, {1, 0}), kMouseLeft);
}

TEST(TouchGesture, ACancelledGestureClicksNothing) {
  TouchGesture gesture;
  gesture.FingersDown(1);
  gesture.Cancel();
  EXPECT_EQ(gesture.FingersUp(0), std::nullopt);
  // A lift with no gesture under way (it began before the page listened) clicks nothing.
  EXPECT_EQ(TouchGesture().FingersUp(0), std::nullopt);
}

}  // namespace
}  // namespace pelko::emu
