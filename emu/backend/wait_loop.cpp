// The wait loop shared by the window and the page.
#include "emu/backend/wait_loop.h"

namespace pelko::emu {

WaitLoop::WaitLoop(WaitMechanics& host, int refresh_hz)
    : host_(host), clock_(host.Now()), pacer_(host.Now(), refresh_hz) {}

void WaitLoop::Attach(const Pc& pc) {
  driver_resets_seen_ = pc.mouse().reset_count();
}

// The host's events are taken first, so a program that runs late still sees input and a stop
// at once. Retraces that are due begin before input ends a wait, so that the frame counter
// and the picture keep up with the host clock however busy the pointer is. At rest the host
// sleeps as long as WakeTime allows: the retraces it sleeps through are counted when it wakes.
void WaitLoop::PassTime(Pc& pc, WaitFor wait_for) {
  FollowDriverReset(pc);
  if (skipping_ && wait_for == WaitFor::kRetrace) {
    host_.TakeEvents(pc);
    pc.BeginRetrace();
    return;
  }
  // The clock is behind by the skip: the retraces due begin, and the screen shows, at once.
  skipping_ = false;
  for (;;) {
    const bool input = host_.TakeEvents(pc);
    if (BeginDueRetraces(pc)) return;
    if (input && wait_for == WaitFor::kRetraceOrInput) return;
    host_.Sleep(pc, NextWake(pc, wait_for));
  }
}

void WaitLoop::SetFastForward(bool held) {
  clock_.SetSpeed(host_.Now(), held ? kFastForwardSpeed : 1);
}

void WaitLoop::FollowDriverReset(Pc& pc) {
  const uint32_t resets = pc.mouse().reset_count();
  if (resets == driver_resets_seen_) return;
  driver_resets_seen_ = resets;
  host_.FeedPointerAgain(pc);
}

bool WaitLoop::BeginDueRetraces(Pc& pc) {
  const Clock::time_point now = host_.Now();
  const int due = clock_.TakeDue(now, pc.RetracePeriodSeconds());
  if (due == 0) return false;
  last_retrace_at_ = now;
  for (int i = 0; i < due; ++i) pc.BeginRetrace();
  PresentIfChanged(pc, now);
  return true;
}

// At most one present a refresh of the host display: a mode faster than the display, or
// fast-forwarded retraces, come quicker. What is left out stays pending, so the next wait ends
// at the next retrace to show it.
void WaitLoop::PresentIfChanged(Pc& pc, Clock::time_point now) {
  if (!host_.RefreshPending() && !pc.DisplayChangePending()) return;
  if (!pacer_.TakeSlot(now)) return;
  host_.Present(pc, pc.TakeDisplayChanged());
}

Wake WaitLoop::NextWake(const Pc& pc, WaitFor wait_for) const {
  return WakeTime({.wait_for = wait_for,
                   .display_pending = host_.RefreshPending() || pc.DisplayChangePending(),
                   .retraces_until_blink = pc.RetracesUntilBlink(),
                   .next_retrace = clock_.next_due(),
                   .retrace_period_seconds = pc.RetracePeriodSeconds(),
                   .speed = clock_.speed()});
}

}  // namespace pelko::emu
