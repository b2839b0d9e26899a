// The program's icon, drawn from the title picture: its first letter on a dark tile
// with rounded corners.
#pragma once

#include <cstdint>
#include <vector>

namespace pelko::icongen {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // R, G, B a pixel, row 0 first
};

struct RgbaImage {
  int size = 0;               // square
  std::vector<uint8_t> rgba;  // R, G, B, A a pixel, row 0 first
};

// The square of the title that holds the lettering's first letter, with a margin, and the
// columns that belong to that letter (halfway to the next one): the rest of the square is black.
struct Square {
  double left = 0, top = 0, side = 0;
  int first_column = 0, end_column = 0;
};
Square FirstLetter(const RgbImage& title);

// The square scaled to size x size pixels on a tile with rounded, see-through corners.
RgbaImage DrawIcon(const RgbImage& title, const Square& square, int size);

}  // namespace pelko::icongen
