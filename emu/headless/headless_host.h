// The headless emu::Host: whenever the program blocks, it performs script commands until
// the program can go on, letting virtual frames pass only where the script says so.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "emu/backend/description_echo.h"
#include "emu/backend/run.h"
#include "emu/headless/script.h"
#include "emu/host.h"
#include "emu/pc.h"

namespace pelko::emu {

// Ends a run with a harness status (HostStop, interrupted) when the script fails or runs out
// while the program waits for the mouse.
class HeadlessHost : public RunHost {
 public:
  // describe: each new description of the screen goes to out as a line.
  HeadlessHost(const Script& script, const std::filesystem::path& shots_dir, std::ostream& out,
               std::ostream& err, bool describe = false);

  void WaitForRetrace(Pc& pc) override;
  void WaitForMouse(Pc& pc) override;

  // After the program has ended: the remaining `shot`, `text` and `frames` lines.
  void ProgramEnded(Pc& pc, int exit_code) override;

 private:
  enum class Blocked { kOnRetrace, kOnMouse };
  enum class Step {
    kNext,        // done; the next command follows at once
    kDoneResume,  // done; the program runs until it blocks again
    kResume,      // still going; the program runs until it blocks again
  };

  void Drive(Pc& pc, Blocked blocked);
  Step Perform(Pc& pc, const ScriptCommand& command, Blocked blocked);
  Step Wait(Pc& pc, const ScriptCommand& command, Blocked blocked);
  Step Idle(Pc& pc, const ScriptCommand& command, Blocked blocked);
  Step Click(Pc& pc, const ScriptCommand& command, Blocked blocked);
  ChoicePoint ClickPoint(const Pc& pc, const ScriptCommand& command);
  Step SetButtons(Pc& pc, uint16_t buttons, Blocked blocked);
  void Record(Pc& pc, const ScriptCommand& command);
  void Shot(Pc& pc, const ScriptCommand& command);
  void Text(Pc& pc, const ScriptCommand& command);
  [[noreturn]] void Stop(int status, const ScriptCommand* command, const std::string& message);

  const Script& script_;
  std::filesystem::path shots_dir_;
  std::ostream& out_;
  std::ostream& err_;
  size_t next_ = 0;  // the command in progress or the next to run
  int phase_ = 0;    // how far the command in progress has come (headless_host.cpp names them)
  uint32_t frames_left_ = 0;
  uint16_t held_ = 0;  // buttons held by the script
  DescriptionEcho echo_;
};

}  // namespace pelko::emu
