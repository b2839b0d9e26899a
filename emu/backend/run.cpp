// The run entry: the one place that catches the program's exit and a host's stop.
#include "emu/backend/run.h"

namespace pelko::emu {
namespace {

// Connects the host to the PC for the length of a run, and disconnects it however it ends.
class HostAttachment {
 public:
  HostAttachment(Pc& pc, Host& host) : pc_(pc) { pc_.SetHost(&host); }
  ~HostAttachment() { pc_.SetHost(nullptr); }
  HostAttachment(const HostAttachment&) = delete;
  HostAttachment& operator=(const HostAttachment&) = delete;

 private:
  Pc& pc_;
};

}  // namespace

int RunOutcome::status() const {
  if (!stop) return exit_code;
  return stop->reason == StopReason::kInterrupted ? stop->status : 0;
}

// One function catches both: the web page allows landing pads only in the functions it
// names, this one among them.
RunOutcome Run(Pc& pc, RunHost& host, const Program& program) {
  HostAttachment attachment(pc, host);
  RunOutcome outcome;
  try {
    try {
      program(pc);
      outcome.exit_code = pc.ended() ? pc.exit_code() : 0;
    } catch (const ProgramExit& exit) {
      outcome.exit_code = exit.code;
    }
    host.ProgramEnded(pc, outcome.exit_code);
  } catch (const HostStop& stop) {
    outcome.stop = stop;
  }
  return outcome;
}

}  // namespace pelko::emu
