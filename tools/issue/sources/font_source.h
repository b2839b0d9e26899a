// The font entry from a console font, and a picture of it for people to look at.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/issue/sources/tga.h"

namespace pelko::issue {

// Each byte of the code page numbered code_page (charset::IssueTextPage) takes the glyph of its
// character from the font (PSF1 or PSF2, plain or gzip-compressed, 8x16, with a Unicode table).
// Throws IssueError naming the file (name) and every character the font lacks.
std::vector<uint8_t> FontFromPsf(std::span<const uint8_t> psf, const std::string& name,
                                 int code_page);

// The 256 glyphs as a 16x16 sheet (128x256 pixels), ink white on black.
Picture FontSheet(std::span<const uint8_t> font);

}  // namespace pelko::issue
