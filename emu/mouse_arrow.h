// The mouse driver's own cursor, drawn over a rendered display (never into video memory).
#pragma once

#include <cstdint>

#include "emu/frame.h"

namespace pelko::emu {

// The arrow with its tip at pixel (x, y), clipped to the frame.
void DrawMouseArrow(Frame& out, int x, int y, uint32_t inside, uint32_t outline);

}  // namespace pelko::emu
