// The one way a backend runs the program on a PC: the host attached for the run, the program's
// exit and every stop a host asks for caught here and told apart in the outcome.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "emu/host.h"
#include "emu/pc.h"

namespace pelko::emu {

// Why a host ends a run.
enum class StopReason {
  kClosed,       // the user closed the window or pressed Ctrl+C
  kInterrupted,  // the host cannot go on (the headless script failed or ran out); status says how
  kFreshStart,   // the magazine is to start afresh on another issue: a dropped file, the page's
                 // picker
};

// Thrown only by a host, from inside a wait or while it shows the ended program's screen, and
// caught only by Run: it unwinds the program, which never sees it.
struct HostStop {
  explicit HostStop(StopReason why, int with_status = 0, std::string issue = {})
      : reason(why), status(with_status), issue_path(std::move(issue)) {}

  StopReason reason;
  int status;              // kInterrupted: the status the run ends with
  std::string issue_path;  // kFreshStart: the issue to start on; empty where the caller picks it
};

// How a run ended: the program exited by itself, or a host stopped it.
struct RunOutcome {
  std::optional<HostStop> stop;  // the host's stop, during the run or after the program's end
  int exit_code = 0;             // the program's exit code, where it exited

  bool fresh_start() const { return stop && stop->reason == StopReason::kFreshStart; }
  // What the command reports: the exit code, the host's status when it interrupted the run,
  // and a plain 0 for a program cut short by a close.
  int status() const;
};

// A host that a run is given: the PC's Host, and what it does once the program has ended.
class RunHost : public Host {
 public:
  // The program ended with exit_code. The host may keep its last screen up and go on taking
  // input until it returns (the user is done) or throws HostStop.
  virtual void ProgramEnded(Pc& pc, int exit_code) = 0;
};

using Program = std::function<void(Pc&)>;

// Runs program on pc with host attached until it returns or ends by the DOS terminate call,
// then lets the host show its end. Whatever else the program throws goes on to the caller.
RunOutcome Run(Pc& pc, RunHost& host, const Program& program);

}  // namespace pelko::emu
