// How long a host may let a waiting program sleep, and until what: the one decision behind
// the waits of every backend with a real clock.
#pragma once

#include <cstdint>
#include <optional>

#include "emu/backend/retrace_clock.h"

namespace pelko::emu {

// What the program waits for.
enum class WaitFor {
  kRetrace,         // a vertical retrace (it counts frames or fades)
  kRetraceOrInput,  // its mouse poll saw nothing new: input, or time passing, ends the wait
};

struct WaitSituation {
  WaitFor wait_for = WaitFor::kRetrace;
  // The picture owes a present: the display changed, or the host must show it again.
  bool display_pending = false;
  // Retraces until the text cursor's blink changes the picture; 0 while nothing blinks.
  uint64_t retraces_until_blink = 0;
  RetraceClock::Clock::time_point next_retrace{};  // when the next retrace is due
  double retrace_period_seconds = 0;               // at real time
  int speed = 1;  // virtual time runs this many times as fast as the host clock
};

struct Wake {
  std::optional<RetraceClock::Clock::time_point> at;  // none: only input ends the wait
  bool on_time = true;  // a retrace must begin on time; a blink may come a few milliseconds late
};

// A wait for a retrace, or one that has a picture to show, ends at the next retrace. At rest,
// when the program only polls the mouse and nothing shown would change, no retrace needs to
// begin: the wait ends with input, or with the text cursor's next blink (a frame-counting
// program never rests, it waits for retraces). The retraces that pass meanwhile are counted
// when the program next waits for one.
Wake WakeTime(const WaitSituation& situation);

// Without a wake, a timer of whole milliseconds (the page's) is set to none.
inline constexpr int kNoTimer = -1;
// Such a timer for a wake: the first whole millisecond at or past it, and 0 for one already past.
// The host's work since the wake was decided (a present takes milliseconds) may have passed it,
// and a timer of none would then sleep until input.
int TimerMilliseconds(const Wake& wake, RetraceClock::Clock::time_point now);

}  // namespace pelko::emu
