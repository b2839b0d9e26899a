// The VGA's 8x16 character set in code page 437, generated at build time from a console font.
#pragma once

#include <cstdint>

namespace pelko::emu {

extern const uint8_t kPcFont8x16[256 * 16];  // glyph c at 16c, row 0 first, bit 7 leftmost

}  // namespace pelko::emu
