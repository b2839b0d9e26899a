// The `pelko` command line: host options (all beginning with "--"), the issue file and, after
// "--", the DOS command tail.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "emu/dos.h"

namespace pelko::app {

// The exit status of a command line that cannot be understood.
inline constexpr int kUsageExitStatus = 2;

struct CommandLine {
  std::optional<std::string> issue;  // --issue FILE, or FILE alone
  std::optional<std::string> open;   // --open PATH: the place to start at
  std::optional<std::string> watch;  // --watch MANIFEST: the author's preview
  bool headless = false;
  std::optional<std::string> script;  // "-" is standard input
  std::string shots_dir = ".";
  emu::DosVersion dos_version;
  uint32_t free_kb = 600;
  bool mouse_installed = true;
  bool help = false;
  bool version = false;
  int scale = 0;  // window: 0 picks a size that fits the display
  bool fullscreen = false;
  bool integer_scale = false;
  bool describe = false;        // each screen in words on standard output
  bool keyboard = false;        // the window's keyboard mode from the start
  bool reduced_motion = false;  // the window offers to skip the intro
  std::string command_tail;     // the arguments after "--" joined by single blanks
};

class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// arguments: everything after the program's name. Throws CommandLineError.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string CommandLineUsage();

}  // namespace pelko::app
