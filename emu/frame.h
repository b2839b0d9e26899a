// One picture of the display output, as a backend shows it or a shot saves it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vga/dac_colours.h"

namespace pelko::emu {

// Pixels are 0x00RRGGBB, 8 bits a channel, row 0 first. Every mode is meant to be
// seen at 4:3, whatever its width and height.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  void Resize(int w, int h) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * h, 0);
    pixels.shrink_to_fit();  // a text screen's frame is four times a 320x200 one's
  }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A frame's channels are DAC levels widened as the palettes hold them.
using pelko::WidenDacLevel;

}  // namespace pelko::emu
