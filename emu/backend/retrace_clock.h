// Real-time pacing of the vertical retrace: when the next one is due on a monotonic
// clock, and how many have become due when the program looks.
#pragma once

#include <chrono>

namespace pelko::emu {

// While a host's fast-forward control is held, virtual time runs this many times as fast.
inline constexpr int kFastForwardSpeed = 8;

class RetraceClock {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RetraceClock(Clock::time_point first_due) : next_due_(first_due) {}

  // The retraces due by now, each one period after the one before. A program late by
  // several frames gets them all counted at once, and the next one is due in the future
  // again, so the frame counter follows real time without a burst of catch-up frames.
  int TakeDue(Clock::time_point now, double period_seconds);

  // From now on virtual time runs speed times as fast as the host clock (1 is real time).
  // The wait left for the next retrace shrinks or stretches with it, so the grid of
  // retraces already begun is kept and the program only sees the next ones come sooner.
  void SetSpeed(Clock::time_point now, int speed);

  Clock::time_point next_due() const { return next_due_; }
  int speed() const { return speed_; }

 private:
  Clock::time_point next_due_;
  int speed_ = 1;
};

}  // namespace pelko::emu
