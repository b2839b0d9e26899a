// Picture entries: an uncompressed colour-mapped TGA image in the PictureBuffer.
#pragma once

#include <cstdint>

#include "overlay/overlay.h"

namespace pelko {

inline constexpr int kColourMapOffset = 18;
inline constexpr int kPicturePixelOffset = 786;
inline constexpr int kButtonBarWidth = 640;
inline constexpr int kButtonBarHeight = 48;

void ShowPicture(Magazine& m, EntryIndex entry);
void ConvertPalette(Magazine& m);

}  // namespace pelko
