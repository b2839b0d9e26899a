// A display frame as the canvas takes it: 8-bit R, G, B, A bytes, alpha 255.
#pragma once

#include <cstdint>
#include <vector>

#include "emu/frame.h"

namespace pelko::emu {

void FrameToRgba(const Frame& frame, std::vector<uint8_t>& rgba);

}  // namespace pelko::emu
