// True-colour pictures brought down to a palette with libimagequant: the one wrapper of it, for
// the issue tool's picture sources and the demo issue's painter.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tools/issue/sources/tga.h"

namespace pelko::issue {

struct QuantiserSettings {
  int colours = static_cast<int>(kColourCount);  // at most
  std::span<const Rgb> fixed_colours;            // kept exactly, among the colours
  std::optional<int> speed;        // 1 (slowest, best) to 10; else libimagequant's own
  std::optional<float> dithering;  // 0 to 1; else libimagequant's own (full)
};

struct Quantised {
  std::vector<uint8_t> indices;  // one a pixel, into the palette
  std::vector<Rgb> palette;      // in the order of first use, the same on every system;
                                 // entries no pixel uses are black
};

// rgba: 4 bytes a pixel, rows from the top. Throws IssueError if the quantiser fails.
Quantised QuantiseRgba(std::span<const uint8_t> rgba, int width, int height,
                       const QuantiserSettings& settings);

// The picture in 256 colours with the 16 text colours at entries 0-15, where the menus draw
// text and frames.
Picture QuantiseWithTextColours(std::span<const uint8_t> rgba, int width, int height);

}  // namespace pelko::issue
