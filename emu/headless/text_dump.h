// What the headless `text` command writes: the text screen as UTF-8 lines.
#pragma once

#include <string>

#include "emu/vga.h"

namespace pelko::emu {

// The 80x25 text screen as 25 LF-ended lines of UTF-8 (through the code page of the characters
// it draws, 437 unless DOS loaded another; 00h as a blank),
// trailing blanks trimmed.
std::string TextScreenDump(const Vga& vga);

}  // namespace pelko::emu
