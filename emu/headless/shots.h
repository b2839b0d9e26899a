// What the headless `shot` and `text` commands write: PNG pictures and text-screen dumps.
#pragma once

#include <filesystem>
#include <string>

#include "emu/frame.h"
#include "emu/vga.h"

namespace pelko::emu {

// An 8-bit RGB PNG of the frame; false when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const Frame& frame);

// The 80x25 text screen as 25 LF-ended lines of UTF-8 (code page 437, 00h as a blank),
// trailing blanks trimmed.
std::string TextScreenDump(const Vga& vga);

}  // namespace pelko::emu
