// The arrow's shape: an outline in one colour around an inside in another.
#include "emu/mouse_arrow.h"

#include <array>
#include <string_view>

namespace pelko::emu {
namespace {

// 'X' outline, '.' inside, ' ' shows the display behind.
constexpr std::array<std::string_view, 19> kArrow = {
    "X",         "XX",        "X.X",        "X..X",        "X...X",        "X....X",   "X.....X",
    "X......X",  "X.......X", "X........X", "X.........X", "X......XXXXX", "X...X..X", "X..XX..X",
    "X.X  X..X", "XX   X..X", "X     X..X", "      X..X",  "       XX"};

}  // namespace

void DrawMouseArrow(Frame& out, int x, int y, uint32_t inside, uint32_t outline) {
  for (int row = 0; row < static_cast<int>(kArrow.size()); ++row) {
    const int py = y + row;
    if (py < 0 || py >= out.height) continue;
    for (int column = 0; column < static_cast<int>(kArrow[row].size()); ++column) {
      const int px = x + column;
      const char dot = kArrow[row][column];
      if (px < 0 || px >= out.width || dot == ' ') continue;
      out.pixels[static_cast<size_t>(py) * out.width + px] = dot == 'X' ? outline : inside;
    }
  }
}

}  // namespace pelko::emu
