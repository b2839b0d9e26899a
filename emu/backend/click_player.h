// Clicks played to the program before a host takes over, so that a run starts at a place of the
// magazine exactly as a reader reaches it by hand: the same clicks, at the moments the program
// first waits for each, with virtual frames passing at once and nothing shown on the way.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "emu/backend/run.h"
#include "emu/pc.h"
#include "emu/screen_description.h"

namespace pelko::emu {

// Plays its left clicks at full speed, then, from the program's first wait for the mouse after
// the last (the place reached and on the screen), hands every wait to the host.
class ClickPlayer : public RunHost {
 public:
  ClickPlayer(RunHost& host, std::span<const ChoicePoint> clicks)
      : host_(host), clicks_(clicks.begin(), clicks.end()) {}

  void WaitForRetrace(Pc& pc) override;
  void WaitForMouse(Pc& pc) override;
  void ProgramEnded(Pc& pc, int exit_code) override { host_.ProgramEnded(pc, exit_code); }

  // Whether the host has taken over.
  bool done() const { return done_; }

 private:
  enum class Phase { kWaiting, kPressed, kReleased };
  void Play(Pc& pc, bool on_mouse);

  RunHost& host_;
  std::vector<ChoicePoint> clicks_;
  size_t next_ = 0;
  Phase phase_ = Phase::kWaiting;
  bool done_ = false;
};

// Where a run opens: the clicks to a place, played first; none to start as a reader does, with
// every wait the host's from the first.
using Opening = std::optional<std::vector<ChoicePoint>>;

RunOutcome RunFrom(Pc& pc, RunHost& host, const Program& program, const Opening& opening);

}  // namespace pelko::emu
