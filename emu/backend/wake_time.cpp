// The wait decision shared by the window and the page.
#include "emu/backend/wake_time.h"

#include <chrono>

namespace pelko::emu {

Wake WakeTime(const WaitSituation& situation) {
  if (situation.wait_for == WaitFor::kRetrace || situation.display_pending) {
    return {situation.next_retrace, /*on_time=*/true};
  }
  // A count of 0 means nothing blinks, so the wake has no time. Returning here also keeps the
  // unsigned subtraction below from wrapping.
  if (situation.retraces_until_blink == 0) return {std::nullopt, /*on_time=*/false};
  const double period = situation.retrace_period_seconds / situation.speed;
  // next_retrace is itself the first retrace counted, hence the minus one. With a period of 14 ms
  // at speed 2 and a count of 3, the wake comes 2 * 7 = 14 ms after next_retrace.
  const auto until_blink =
      std::chrono::duration_cast<RetraceClock::Clock::duration>(std::chrono::duration<double>(
          period * static_cast<double>(situation.retraces_until_blink - 1)));
  return {situation.next_retrace + until_blink, /*on_time=*/false};
}

int TimerMilliseconds(const Wake& wake, RetraceClock::Clock::time_point now) {
  if (!wake.at) return kNoTimer;
  if (*wake.at <= now) return 0;
  // Rounded up, so the timer cannot fire before the wake: 2.1 ms left gives 3.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*wake.at - now).count());
}

}  // namespace pelko::emu
