// The window backend: runs the program on the emulated PC in real time, shown in an SDL2
// window, with the host pointer driving the emulated mouse.
#pragma once

#include <functional>

#include "emu/pc.h"

namespace pelko::emu {

struct WindowOptions {
  int scale = 0;  // multiples of 640x480; 0 = the largest 4:3 window that fits the display
  bool fullscreen = false;
};

// Runs program on pc in a window until it ends and the window is closed, or the user
// closes the window / presses Ctrl+C (the run then ends at once). Returns the exit status.
int RunInWindow(Pc& pc, const WindowOptions& options, const std::function<void(Pc&)>& program);

}  // namespace pelko::emu
