// The VGA's 8x16 character sets, generated at build time from console fonts: its own, code page
// 437, and those of the other DOS code pages that DOS can load into it (850, 852, 858).
#pragma once

#include <cstddef>
#include <cstdint>

#include "charset/code_pages.h"

namespace pelko::emu {

inline constexpr size_t kPcFontCount = charset::kDosCodePageNumbers.size();
inline constexpr size_t kPcFontBytes = 256 * 16;

// In the order of charset::kDosCodePageNumbers; glyph c at 16c, row 0 first, bit 7 leftmost.
extern const uint8_t kPcFonts[kPcFontCount][kPcFontBytes];

}  // namespace pelko::emu
