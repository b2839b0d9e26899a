// What whole headless runs should have shown: expected screens drawn text by text and compared
// with a shot, and the frame counts that a script's "frames" lines printed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "emu/frame.h"

namespace pelko::test {

// Draws a text's glyphs from a 4,096-byte font entry with their top left at (x, y); only the
// ink is painted, the ground stays as it is.
void PaintText(emu::Frame& frame, std::span<const uint8_t> font, int x, int y,
               std::string_view text, uint32_t rgb);

// Fails the test at the first pixel that differs, naming where it is and both colours.
void ExpectSameScreen(const emu::Frame& got, const emu::Frame& want);

// The numbers of the console's "frames N" lines, in order.
std::vector<uint64_t> FrameLines(const std::string& console);

}  // namespace pelko::test
