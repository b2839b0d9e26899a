// A `shot`: the display as the latest retrace left it, without the mouse cursor, as a PNG.
#pragma once

#include <filesystem>

#include "emu/pc.h"

namespace pelko::emu {

// False when the file cannot be written.
bool WriteShot(const Pc& pc, const std::filesystem::path& path);

}  // namespace pelko::emu
