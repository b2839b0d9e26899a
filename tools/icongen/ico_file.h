// A Windows icon file (.ico) that holds each size as a PNG, as Windows reads them since Vista.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/icongen/icon_art.h"

namespace pelko::icongen {

// The .ico's bytes for the icons (each square, at most 256 pixels) and their PNG encodings.
std::vector<uint8_t> MakeIcoFile(const std::vector<RgbaImage>& icons,
                                 const std::vector<std::vector<uint8_t>>& pngs);

}  // namespace pelko::icongen
