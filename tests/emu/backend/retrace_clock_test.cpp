// Real-time retrace pacing: on time, late by a frame or more, across a mode change, and
// while the fast-forward is held.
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

TEST(RetraceClock, FastForwardRunsVirtualTimeEightTimesAsFast) {
  const Clock::time_point start{};
  RetraceClock clock(start);
  ASSERT_EQ(clock.TakeDue(start, kPeriod70Hz), 1);
  clock.SetSpeed(start, 8);
  // 70.086 Hz for eight virtual seconds; the first of them was due after an eighth period.
  EXPECT_EQ(clock.TakeDue(start + std::chrono::seconds(1), kPeriod70Hz), 560);
  clock.SetSpeed(start + std::chrono::seconds(1), 1);
  EXPECT_EQ(clock.TakeDue(start + std::chrono::seconds(2), kPeriod70Hz), 70);
}

TEST(RetraceClock, ChangingSpeedScalesOnlyTheWaitLeft) {
  const Clock::time_point start{};
  RetraceClock clock(start);
  ASSERT_EQ(clock.TakeDue(start, kPeriod70Hz), 1);  // the next is due at 14268 us
  const auto elapsed = [&] {
    return std::chrono::duration_cast<microseconds>(clock.next_due() - start).count();
  };
  clock.SetSpeed(start + microseconds(6268), 8);  // 8000 us were left: now 1000
  EXPECT_EQ(elapsed(), 7268);
  clock.SetSpeed(start + microseconds(7000), 8);  // held on: nothing changes
  EXPECT_EQ(elapsed(), 7268);
  clock.SetSpeed(start + microseconds(7068), 1);  // 200 us were left: 1600 at real time
  EXPECT_EQ(elapsed(), 8668);
  clock.SetSpeed(start + std::chrono::seconds(1), 8);  // late already: the due one stays due
  EXPECT_EQ(elapsed(), 8668);
}

}  // namespace
}  // namespace pelko::emu
