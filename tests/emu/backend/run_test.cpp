// The run entry: how each way a run can end is told apart, the host's end-of-run screen, and the
// host attached only for the run's length.
#include "emu/backend/run.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace pelko::emu {
namespace {

// Runs small programs on an emulated PC under a scripted host and checks what Run reports. A
// program ends by returning, by terminating with a code, or by a HostStop thrown from one of the
// host's callbacks. The host also records the exit code it was given, which separates a program
// that ended from one cut off in a wait.
constexpr uint16_t kInputStatus = 0x3DA;

// Reading the status port twice in a row is a wait, which reaches the host.
void WaitOnce(Pc& pc) {
  pc.In(kInputStatus);
  pc.In(kInputStatus);
}

class ScriptedHost : public RunHost {
 public:
  void WaitForRetrace(Pc& pc) override {
    // Thrown before the retrace begins, so the stop unwinds out of the program's own port read.
    if (stop_in_wait) throw *stop_in_wait;
    pc.BeginRetrace();
  }
  void WaitForMouse(Pc&) override {}
  void ProgramEnded(Pc&, int exit_code) override {
    // Recorded before the throw, so a stop on the ended screen still leaves the program's code to
    // check.
    ended_with = exit_code;
    if (stop_after_end) throw *stop_after_end;
  }

  std::optional<HostStop> stop_in_wait;
  std::optional<HostStop> stop_after_end;
  // Stays empty when ProgramEnded was not called, which differs from an exit code of 0.
  std::optional<int> ended_with;
};

TEST(Run, TellsTheExitAndTheHostsStopsApart) {
  const HostStop closed(StopReason::kClosed);
  const HostStop failed(StopReason::kInterrupted, 3);
  const HostStop dropped(StopReason::kFreshStart, 0, "other.exe");
  struct Case {
    const char* what;
    std::function<void(Pc&)> program;
    std::optional<HostStop> stop_in_wait, stop_after_end;
    int status;
    bool fresh_start;
    std::optional<int> ended_with;  // what the host's end-of-run screen was told
  };
  // A stop's status outranks the program's: after Terminate(7), the interruption carrying 3 gives
  // status 3, while the host was still told 7.
  const Case cases[] = {
      {"returns", [](Pc&) {}, {}, {}, 0, false, 0},
      {"terminates", [](Pc& pc) { pc.dos().Terminate(7); }, {}, {}, 7, false, 7},
      {"closed while waiting", WaitOnce, closed, {}, 0, false, std::nullopt},
      {"interrupted while waiting", WaitOnce, failed, {}, 3, false, std::nullopt},
      {"interrupted after the end", [](Pc& pc) { pc.dos().Terminate(7); }, {}, failed, 3, false, 7},
      {"a drop while waiting", WaitOnce, dropped, {}, 0, true, std::nullopt},
      {"a drop on the ended screen",
       [](Pc& pc) { pc.dos().Terminate(7); },
       {},
       dropped,
       0,
       true,
       7},
  };
  for (const Case& c : cases) {
    std::ostringstream console;
    Pc pc({}, console);
    ScriptedHost host;
    host.stop_in_wait = c.stop_in_wait;
    host.stop_after_end = c.stop_after_end;
    const RunOutcome outcome = emu::Run(pc, host, c.program);
    EXPECT_EQ(outcome.status(), c.status) << c.what;
    EXPECT_EQ(outcome.fresh_start(), c.fresh_start) << c.what;
    // The stop is read only here, since a run that simply ended has none to dereference.
    if (c.fresh_start) {
      EXPECT_EQ(outcome.stop->issue_path, "other.exe") << c.what;
    }
    EXPECT_EQ(host.ended_with, c.ended_with) << c.what;
  }
}

TEST(Run, AttachesTheHostForTheRunOnlyAndPassesOtherFailuresOn) {
  std::ostringstream console;
  Pc pc({}, console);
  ScriptedHost host;
  EXPECT_THROW(emu::Run(pc, host,
                        [](Pc& p) {
                          // No stop is set yet, so this wait just begins a retrace and the program
                          // goes on to its own exception.
                          WaitOnce(p);
                          throw std::runtime_error("broken");
                        }),
               std::runtime_error);
  // Set only after the run, this turns the host into a probe: were it still attached, the next
  // wait would throw.
  host.stop_in_wait = HostStop(StopReason::kClosed);
  EXPECT_NO_THROW(WaitOnce(pc)) << "the host is still attached after the run";
}

}  // namespace
}  // namespace pelko::emu
