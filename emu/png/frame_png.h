// A frame saved as a PNG: what headless shots, window captures and screenshots write.
#pragma once

#include <filesystem>

#include "emu/frame.h"

namespace pelko::emu {

// A PNG of the frame: indexed when it has at most 256 colours, else RGB; false when the file
// cannot be written.
bool WritePng(const std::filesystem::path& path, const Frame& frame);

}  // namespace pelko::emu
