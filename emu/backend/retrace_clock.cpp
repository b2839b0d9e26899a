// The retrace schedule of the window backend.
#include "emu/backend/retrace_clock.h"

namespace pelko::emu {

int RetraceClock::TakeDue(Clock::time_point now, double period_seconds) {
  if (now < next_due_) return 0;
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(period_seconds / speed_));
  const auto late = now - next_due_;
  // With a 14 ms period and 30 ms late, three are due, and the next falls 12 ms from now.
  const int due = static_cast<int>(late / period) + 1;
  next_due_ += due * period;
  return due;
}

void RetraceClock::SetSpeed(Clock::time_point now, int speed) {
  if (speed == speed_ || speed < 1) return;
  // 8 ms left at speed 1 become 1 ms at speed 8; an overdue retrace keeps its time.
  if (next_due_ > now) next_due_ = now + (next_due_ - now) * speed_ / speed;
  speed_ = speed;
}

}  // namespace pelko::emu
