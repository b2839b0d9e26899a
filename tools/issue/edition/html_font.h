// The issue's font entry as a TrueType font for the web edition: each glyph's ink pixels as
// squares, so that text stays text and looks as the magazine draws it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "charset/code_pages.h"

namespace pelko::issue {

// At 16 CSS pixels a font pixel is one screen pixel: a cell is 8 wide and 16 tall, the line's
// height is the cell's. Every character of the issue's code page (page) maps to its byte's
// glyph, and the framed mark's symbol to the three thirds side by side. font: the 4,096-byte
// entry.
std::vector<uint8_t> WebFont(std::span<const uint8_t> font, const charset::CodePage& page);

}  // namespace pelko::issue
