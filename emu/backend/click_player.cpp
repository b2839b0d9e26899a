// A click is played as the headless script's `click` plays it: pressed once the program waits
// for the mouse, released once it has seen the press, done once it has seen the release.
#include "emu/backend/click_player.h"

#include "emu/mouse_driver.h"

namespace pelko::emu {

void ClickPlayer::WaitForRetrace(Pc& pc) {
  if (done_) return host_.WaitForRetrace(pc);
  Play(pc, /*on_mouse=*/false);
}

void ClickPlayer::WaitForMouse(Pc& pc) {
  if (done_) return host_.WaitForMouse(pc);
  Play(pc, /*on_mouse=*/true);
}

void ClickPlayer::Play(Pc& pc, bool on_mouse) {
  MouseDriver& mouse = pc.mouse();
  for (;;) {
    if (next_ == clicks_.size() && on_mouse) {
      done_ = true;
      return host_.WaitForMouse(pc);
    }
    // Until the program has taken what is in flight, or while it is busy, time passes.
    if (next_ == clicks_.size() || mouse.HasPendingChanges() ||
        (phase_ == Phase::kWaiting && !on_mouse)) {
      if (!on_mouse) pc.BeginRetrace();
      return;
    }
    switch (phase_) {
      case Phase::kWaiting:
        mouse.HostMove(clicks_[next_].x, clicks_[next_].y);
        mouse.HostSetButtons(kMouseLeft);
        phase_ = Phase::kPressed;
        return;
      case Phase::kPressed:
        mouse.HostSetButtons(0);
        phase_ = Phase::kReleased;
        return;
      case Phase::kReleased:
        ++next_;
        phase_ = Phase::kWaiting;
        break;  // the program took the release: on to the next click, in this same wait
    }
  }
}

RunOutcome RunFrom(Pc& pc, RunHost& host, const Program& program, const Opening& opening) {
  if (!opening) return Run(pc, host, program);
  ClickPlayer player(host, *opening);
  return Run(pc, player, program);
}

}  // namespace pelko::emu
