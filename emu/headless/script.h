// The headless input script: one command a line, read and checked whole before a run.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelko::emu {

enum class ScriptVerb {
  kIdle,
  kWait,
  kMove,
  kPress,
  kRelease,
  kClick,
  kChoose,
  kBack,
  kShot,
  kText,
  kFrames
};

struct ScriptCommand {
  ScriptVerb verb = ScriptVerb::kIdle;
  int line = 0;  // in the script, from 1
  int x = 0;     // move, click: driver units (clamped when the command runs)
  int y = 0;
  uint32_t frames = 0;   // wait
  uint16_t buttons = 0;  // press, click
  std::string name;      // shot, text: the file name without its extension; choose: the label
};

struct Script {
  std::vector<ScriptCommand> commands;
};

// A line that is not a command; what() names the line number and the fault.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message);
  int line() const { return line_; }

 private:
  int line_;
};

Script ParseScript(std::istream& in);  // throws ScriptError

}  // namespace pelko::emu
