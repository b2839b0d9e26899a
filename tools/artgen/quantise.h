// Reduces a painted canvas to the issue's 256 colours: the 16 text colours at 0-15 (which the
// menus' titles, labels and frames use), the picture's own 240 at 16-255.
#pragma once

#include "tools/artgen/canvas.h"
#include "tools/issue/sources/tga.h"

namespace pelko::artgen {

issue::Picture Quantise(const Canvas& canvas);

}  // namespace pelko::artgen
