// The web backend's emu::Host: paces the retrace on the browser's clock, sleeps in the page
// while the program waits, draws into the canvas when the display changed, and hands the
// page's pointer to the emulated mouse driver.
#pragma once

#include <cstdint>
#include <vector>

#include "emu/backend/retrace_clock.h"
#include "emu/frame.h"
#include "emu/host.h"
#include "emu/pc.h"
#include "emu/web/pointer_input.h"

namespace pelko::emu {

// Thrown from the host's waits when the page asks for a fresh start.
struct RunStopped {};

class WebHost : public Host {
 public:
  explicit WebHost(PointerInput& input);

  void WaitForRetrace(Pc& pc) override;
  void WaitForMouse(Pc& pc) override;

  // Draws the screen the program left, as it stands, without either cursor.
  void ShowFinalScreen(Pc& pc);

 private:
  enum class Until { kRetrace, kRetraceOrInput };

  void PassTime(Pc& pc, Until until);
  bool BeginDueRetraces(Pc& pc);
  void PresentIfChanged(Pc& pc);
  void Show(Pc& pc, bool with_cursors);
  int MillisecondsToNextRetrace() const;

  PointerInput& input_;
  RetraceClock clock_;
  Frame frame_;
  std::vector<uint8_t> rgba_;
};

// Asks the run in progress to stop at its next wait (it then throws RunStopped).
void RequestStop();
// Called when a run begins: forgets a request meant for the run before.
void ClearStopRequest();

}  // namespace pelko::emu
