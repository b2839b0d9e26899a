// Real-time retrace pacing: on time, late by a frame or more, and across a mode change.
#include "emu/backend/retrace_clock.h"

#include <gtest/gtest.h>

namespace pelko::emu {
namespace {

using Clock = RetraceClock::Clock;
using std::chrono::microseconds;

constexpr double kPeriod70Hz = 1.0 / 70.086;  // about 14268 us
constexpr double kPeriod60Hz = 1.0 / 59.94;   // about 16683 us

TEST(RetraceClock, BeginsOneRetracePerPeriodOnAFixedGrid) {
  const Clock::time_point start{};
  RetraceClock clock(start);
  EXPECT_EQ(clock.TakeDue(start, kPeriod70Hz), 1);
  EXPECT_EQ(clock.TakeDue(start + microseconds(14000), kPeriod70Hz), 0);
  // Waking a little late does not shift the grid: the next one is still due at 2 periods.
  EXPECT_EQ(clock.TakeDue(start + microseconds(15000), kPeriod70Hz), 1);
  EXPECT_EQ(std::chrono::duration_cast<microseconds>(clock.next_due() - start).count(), 28536);
}

TEST(RetraceClock, CountsMissedRetracesAndDoesNotCatchUpInABurst) {
  const Clock::time_point start{};
  RetraceClock clock(start);
  // One second late: 70 retraces have begun meanwhile, plus the one that was due.
  EXPECT_EQ(clock.TakeDue(start + std::chrono::seconds(1), kPeriod70Hz), 71);
  EXPECT_GT(clock.next_due(), start + std::chrono::seconds(1));
  EXPECT_EQ(clock.TakeDue(start + std::chrono::seconds(1), kPeriod70Hz), 0);
}

TEST(RetraceClock, FollowsThePeriodOfTheModeInForce) {
  const Clock::time_point start{};
  RetraceClock clock(start);
  ASSERT_EQ(clock.TakeDue(start, kPeriod60Hz), 1);
  EXPECT_EQ(clock.TakeDue(start + microseconds(16600), kPeriod60Hz), 0);
  EXPECT_EQ(clock.TakeDue(start + microseconds(16700), kPeriod60Hz), 1);
}

}  // namespace
}  // namespace pelko::emu
