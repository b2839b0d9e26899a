// The DAC palettes that the video BIOS loads on a mode set.
#pragma once

#include <array>
#include <cstdint>

namespace pelko::emu {

using DacPalette = std::array<uint8_t, 256 * 3>;  // R, G, B per entry, 0-63 each

// The 256-colour table of mode 13h: 16 CGA colours, 16 greys, 216 colours by hue,
// saturation and intensity, 8 black.
const DacPalette& DefaultPalette256();

// The EGA-compatible table of the 16-colour and text modes: entry i (0-63) from its
// rgbRGB bits, entries 64-255 black.
const DacPalette& DefaultPalette64();

}  // namespace pelko::emu
