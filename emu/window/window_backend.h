// The window backend: runs the program on the emulated PC in real time, shown in an SDL2
// window, with the host pointer driving the emulated mouse.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "emu/backend/click_player.h"
#include "emu/backend/run.h"
#include "emu/pc.h"

namespace pelko::emu {

struct WindowOptions {
  int scale = 0;  // multiples of 640x480; 0 = the largest 4:3 window that fits the display
  bool fullscreen = false;
  bool integer_scale = false;   // the picture at the largest whole multiple of 640x480 that fits
  bool describe = false;        // each screen's description as a line on standard output
  bool keyboard = false;        // the keyboard mode from the start (F2 switches it)
  bool reduced_motion = false;  // offer to skip the intro (S) while it plays
};

// A PC switched on with the issue at path as the program's own file.
using PcMaker = std::function<std::unique_ptr<Pc>(const std::string& issue_path)>;

// Runs program on a PC from make_pc in a window until it ends and the window is closed, or
// the user closes the window / presses Ctrl+C (the run then ends at once). A file dropped on
// the window starts program afresh on a new PC for that file. Returns the exit status of
// the last run. The first run begins at the opening. Throws
// std::runtime_error when no window can be opened.
int RunInWindow(const WindowOptions& options, const std::string& issue_path, const PcMaker& make_pc,
                const Program& program, const Opening& opening = std::nullopt);

// Where a fresh start on issue_path opens, given the PC of the run it replaces.
using OpeningFor = std::function<Opening(const std::string& issue_path, const Pc& previous)>;

// The same, with every fresh start (a dropped file, or one that StartAfreshInWindow asks for)
// opening where opening_for says.
int RunInWindow(const WindowOptions& options, const std::string& issue_path, const PcMaker& make_pc,
                const Program& program, const Opening& opening, const OpeningFor& opening_for);

// From any thread, while RunInWindow runs: the magazine starts afresh on the issue at path, as
// for a dropped file.
void StartAfreshInWindow(const std::string& path);

// From any thread: the window's title tells this ("PELKO: " and the words) until the next
// fresh start.
void TellInWindowTitle(const std::string& words);

}  // namespace pelko::emu
