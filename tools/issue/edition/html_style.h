// The web edition's one stylesheet: black pages in the issue's 16 text colours.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "tools/issue/sources/tga.h"

namespace pelko::issue {

// The sheet for these text colours (the reader's: the button bar's colours 0-15 as shown),
// with a class cN for each colour N, and the issue's own font (a TrueType file) for every text.
std::string EditionStylesheet(const std::array<Rgb, kTextColourCount>& colours,
                              std::span<const uint8_t> web_font);

// "#RRGGBB".
std::string CssColour(const Rgb& colour);

}  // namespace pelko::issue
