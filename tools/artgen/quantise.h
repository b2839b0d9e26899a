// Reduces a painted canvas to the 256 colours: the 16 standard text colours at 0-15
// (which the menus' titles, labels and frames use), the picture's own 240 at 16-255.
#pragma once

#include "tools/artgen/canvas.h"
#include "tools/artgen/indexed_image.h"

namespace pelko::artgen {

IndexedImage Quantise(const Canvas& canvas);

}  // namespace pelko::artgen
