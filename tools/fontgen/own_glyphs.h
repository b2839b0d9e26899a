// Glyphs drawn by our own code: the characters no console font of ours carries.
#pragma once

#include <optional>

#include "tools/fontgen/psf_font.h"

namespace pelko::fontgen {

// The glyph for c if we draw it ourselves: the framed mark's thirds (U+E001-U+E003), the
// pointers U+25BA and U+25C4, and blanks for U+0000 and U+00A0.
std::optional<Glyph> OwnGlyph(char32_t c);

}  // namespace pelko::fontgen
