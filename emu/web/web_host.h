// The web backend's emu::Host: the wait loop's mechanics in the page (sleeping there while the
// program waits, drawing into the canvas), the page's pointer handed to the emulated mouse
// driver, and the page's own controls followed.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "emu/backend/retrace_clock.h"
#include "emu/backend/run.h"
#include "emu/backend/wait_loop.h"
#include "emu/backend/wake_time.h"
#include "emu/host.h"
#include "emu/pc.h"
#include "emu/web/pointer_input.h"

namespace pelko::emu {

// What the page's controls ask of the run in progress, kept between runs: the fast-forward is
// held across a fresh start, and a stop asked for before a run begins is for the run before.
class PageControls {
 public:
  // Asks the run in progress to stop at its next wait.
  void RequestStop();
  // Called when a run begins: forgets a request, and choices, meant for the run before.
  void ClearStopRequest() {
    stop_requested_ = false;
    choices_.clear();
    skip_intro_ = false;
  }
  // The page's fast-forward control went down or up: the waiting run wakes to follow it.
  void HoldFastForward(bool held);
  // The page's accessible layer chose choice index of the screen it was told of as number
  // screen, or asked to go back (index kBack): the waiting run wakes to take it.
  void Choose(uint64_t screen, int index);
  static constexpr int kBack = -1;
  // The reader asked to skip the intro (offered under reduced motion).
  void SkipIntro();
  bool TakeSkipIntro() { return std::exchange(skip_intro_, false); }
  // Hands the choices asked for to pc's mouse: a click at each choice's point, as the mouse
  // would make it there, where that screen is still shown. True if there were any.
  bool DeliverChoices(Pc& pc);

  bool stop_requested() const { return stop_requested_; }
  bool fast_forward_held() const { return fast_forward_held_; }

 private:
  struct Choice {
    uint64_t screen = 0;
    int index = 0;
  };

  bool stop_requested_ = false;
  bool fast_forward_held_ = false;
  std::vector<Choice> choices_;
  bool skip_intro_ = false;
};

// The page's one set of controls, which its exported calls reach.
PageControls& ThePageControls();

// Asks for a fresh start (HostStop) at the first look after the page's picker called for one.
class WebHost : public RunHost, private WaitMechanics {
 public:
  WebHost(PointerInput& input, PageControls& controls);

  void WaitForRetrace(Pc& pc) override;
  void WaitForMouse(Pc& pc) override;

  // Draws the screen the program left, as it stands, without either cursor.
  void ProgramEnded(Pc& pc, int exit_code) override;

 private:
  // The wait loop's mechanics.
  Clock::time_point Now() const override { return Clock::now(); }
  bool TakeEvents(Pc& pc) override;
  void Sleep(Pc& pc, const Wake& wake) override;
  bool RefreshPending() const override { return false; }
  void Present(Pc& pc, bool changed) override;
  void FeedPointerAgain(Pc& pc) override { input_.FeedAgain(pc); }

  void Show(Pc& pc, bool with_cursors);
  void TellNewScreen(const Pc& pc);

  PointerInput& input_;
  PageControls& controls_;
  WaitLoop loop_;              // the browser does not tell the display's rate: taken as 60 Hz
  uint64_t screens_told_ = 0;  // the descriptions handed to the page
};

}  // namespace pelko::emu
