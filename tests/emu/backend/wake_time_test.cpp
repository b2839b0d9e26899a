// The wait decision: a retrace wait or a picture to show wakes at the next retrace, rest sleeps
// until input or the text cursor's blink, and the blink comes sooner while time runs fast.
#include "emu/backend/wake_time.h"

#include <gtest/gtest.h>

#include <optional>

namespace pelko::emu {
namespace {

using Clock = RetraceClock::Clock;
using std::chrono::microseconds;

constexpr double kPeriod = 0.014;  // seconds: 14 ms a retrace keeps the sums exact
constexpr int kNever = -1;

TEST(WakeTime, WakesAtTheRetraceTheBlinkOrOnInput) {
  struct Case {
    const char* what;
    WaitFor wait_for;
    bool display_pending;
    uint64_t retraces_until_blink;
    int speed;
    int wake_us;  // after the next retrace is due; kNever: on input only
    bool on_time;
  };
  const Case cases[] = {
      {"a retrace wait", WaitFor::kRetrace, false, 0, 1, 0, true},
      {"a retrace wait while the cursor blinks", WaitFor::kRetrace, false, 5, 1, 0, true},
      {"a mouse poll with a picture to show", WaitFor::kRetraceOrInput, true, 0, 1, 0, true},
      {"a mouse poll with a picture to show and a blink", WaitFor::kRetraceOrInput, true, 5, 1, 0,
       true},
      {"rest with nothing blinking", WaitFor::kRetraceOrInput, false, 0, 1, kNever, false},
      {"rest with the blink at the next retrace", WaitFor::kRetraceOrInput, false, 1, 1, 0, false},
      {"rest with the blink 8 retraces on", WaitFor::kRetraceOrInput, false, 8, 1, 7 * 14000,
       false},
      {"rest with the blink 8 retraces on, fast-forwarded", WaitFor::kRetraceOrInput, false, 8, 7,
       7 * 2000, false},
  };
  const Clock::time_point next{microseconds(1000000)};
  for (const Case& c : cases) {
    const Wake wake = WakeTime({.wait_for = c.wait_for,
                                .display_pending = c.display_pending,
                                .retraces_until_blink = c.retraces_until_blink,
                                .next_retrace = next,
                                .retrace_period_seconds = kPeriod,
                                .speed = c.speed});
    if (c.wake_us == kNever) {
      EXPECT_FALSE(wake.at) << c.what;
      continue;
    }
    ASSERT_TRUE(wake.at) << c.what;
    EXPECT_EQ(std::chrono::duration_cast<microseconds>(*wake.at - next).count(), c.wake_us)
        << c.what;
    EXPECT_EQ(wake.on_time, c.on_time) << c.what;
  }
}

// A wake that the host's own work has already passed sets a timer of 0, never one of none.
TEST(WakeTime, APageTimerEndsAtTheFirstWholeMillisecondAndNeverWaitsForInputByMistake) {
  const Clock::time_point now{microseconds(1000000)};
  struct Case {
    std::optional<int> wake_us;  // from now; none: no wake
    int milliseconds;
  };
  const Case cases[] = {
      {std::nullopt, kNoTimer}, {0, 0}, {300, 1}, {1000, 1}, {1001, 2}, {-300, 0}, {-5000, 0},
  };
  for (const Case& c : cases) {
    Wake wake{.at = std::nullopt, .on_time = true};
    if (c.wake_us) wake.at = now + microseconds(*c.wake_us);
    EXPECT_EQ(TimerMilliseconds(wake, now), c.milliseconds) << c.wake_us.value_or(-1);
  }
}

}  // namespace
}  // namespace pelko::emu
