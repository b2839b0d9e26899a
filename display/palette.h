// The two palettes, the upload to the DAC timed by the retrace, and the fades.
#pragma once

#include <array>
#include <cstdint>

#include "context/palette_state.h"

namespace pelko {

struct Magazine;

void UploadPalette(Magazine& m);
void WaitFrames(Magazine& m, uint16_t count);
void BlackOut(Magazine& m);
void FadeOut(Magazine& m);
void FadeIn(Magazine& m);

}  // namespace pelko
