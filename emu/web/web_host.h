// The web backend's emu::Host: paces the retrace on the browser's clock, sleeps in the page
// while the program waits, draws into the canvas when the display changed, and hands the
// page's pointer to the emulated mouse driver.
#pragma once

#include "emu/backend/present_pacer.h"
#include "emu/backend/retrace_clock.h"
#include "emu/backend/run.h"
#include "emu/backend/wake_time.h"
#include "emu/host.h"
#include "emu/pc.h"
#include "emu/web/pointer_input.h"

namespace pelko::emu {

// Asks for a fresh start (HostStop) at the first wait after the page's picker called for one.
class WebHost : public RunHost {
 public:
  explicit WebHost(PointerInput& input);

  void WaitForRetrace(Pc& pc) override;
  void WaitForMouse(Pc& pc) override;

  // Draws the screen the program left, as it stands, without either cursor.
  void ProgramEnded(Pc& pc, int exit_code) override;

 private:
  void PassTime(Pc& pc, WaitFor wait_for);
  bool BeginDueRetraces(Pc& pc);
  void PresentIfChanged(Pc& pc);
  void Show(Pc& pc, bool with_cursors);
  int SleepMilliseconds(const Pc& pc, WaitFor wait_for) const;

  void FollowFastForward();

  PointerInput& input_;
  RetraceClock clock_;
  PresentPacer pacer_;  // the browser does not tell the display's rate: taken as 60 Hz
};

// Asks the run in progress to stop at its next wait.
void RequestStop();
// Called when a run begins: forgets a request meant for the run before.
void ClearStopRequest();
// The page's fast-forward control went down or up: the waiting run wakes to follow it.
void HoldFastForward(bool held);

}  // namespace pelko::emu
