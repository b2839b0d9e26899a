// The Font entry and the drawing of titles, labels and frames on the 320x200 menu screen.
#pragma once

#include <array>
#include <cstdint>

#include "context/draw_state.h"

namespace pelko {

struct Magazine;

void DrawGlyph(Magazine& m, uint8_t c);
void DrawLabel(Magazine& m, const uint8_t* text);  // NUL-terminated
void DrawFrame(Magazine& m);

}  // namespace pelko
