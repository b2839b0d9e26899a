// The one wait of the backends that run on a real clock (the window, the page): when the
// retraces begin, when input ends a wait, when a frame is presented, and how a driver reset is
// followed. A host gives only its mechanics: its events, its sleep, its picture.
#pragma once

#include <cstdint>

#include "emu/backend/present_pacer.h"
#include "emu/backend/retrace_clock.h"
#include "emu/backend/wake_time.h"
#include "emu/pc.h"

namespace pelko::emu {

// What a host does for the wait loop.
class WaitMechanics {
 public:
  using Clock = RetraceClock::Clock;

  virtual ~WaitMechanics() = default;

  virtual Clock::time_point Now() const = 0;
  // Takes whatever came since the host last looked (its events, a stop it throws as HostStop)
  // and hands the pointer's input to pc's mouse driver. True if there was pointer input.
  virtual bool TakeEvents(Pc& pc) = 0;
  // Sleeps until wake's time (without one, until an event comes) or an event, whichever comes
  // first. What arrives may be taken here or left for the next TakeEvents.
  virtual void Sleep(Pc& pc, const Wake& wake) = 0;
  // The host must show its picture again though the display did not change (exposed, resized).
  virtual bool RefreshPending() const = 0;
  // Shows the display; changed: it changed since the last present and must be rendered anew.
  virtual void Present(Pc& pc, bool changed) = 0;
  // The driver was reset and has centred its pointer: the host moves it back to where the
  // host's own pointer is, if it has seen one.
  virtual void FeedPointerAgain(Pc& pc) = 0;
};

// Runs every wait of one host. The program's retraces are paced on the host clock and may run
// fast (SetFastForward); the host display's refresh caps the presents.
class WaitLoop {
 public:
  using Clock = RetraceClock::Clock;

  // The first retrace is due when the loop is made. refresh_hz: the host display's, 0 where it
  // does not say.
  WaitLoop(WaitMechanics& host, int refresh_hz);

  // Takes pc's driver resets so far as followed: for a PC just switched on, or attached anew.
  void Attach(const Pc& pc);

  // Lets time pass until the next retrace is due, then begins it (and any the host slept
  // through) and presents what changed; a wait for the mouse also ends at pointer input.
  void PassTime(Pc& pc, WaitFor wait_for);

  // While held, the retraces come kFastForwardSpeed times as fast.
  void SetFastForward(bool held);
  // Skips to the program's next wait for the mouse (the intro, to the top menu): until then
  // each retrace begins at once and nothing is presented, so no picture in between moves or
  // fades; that wait shows the screen the program then waits on.
  void SkipToInput() { skipping_ = true; }
  void SetRefreshRate(int refresh_hz) { pacer_.SetRefreshRate(refresh_hz); }

  // When the latest retrace began on the host clock (before its frame was presented).
  Clock::time_point last_retrace_at() const { return last_retrace_at_; }

 private:
  void FollowDriverReset(Pc& pc);
  bool BeginDueRetraces(Pc& pc);
  void PresentIfChanged(Pc& pc, Clock::time_point now);
  Wake NextWake(const Pc& pc, WaitFor wait_for) const;

  WaitMechanics& host_;
  RetraceClock clock_;
  PresentPacer pacer_;
  uint32_t driver_resets_seen_ = 0;
  Clock::time_point last_retrace_at_{};
  bool skipping_ = false;
};

}  // namespace pelko::emu
