// The menu tree built into the program, read back from its packed block: what the content
// tests check the pictures against and click their way through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelko::test {

struct TreeLabel {
  int x = 0, y = 0;
  std::string text;  // the code page
  uint8_t action = 0;
  uint16_t argument = 0;
};

struct TreeMenu {
  uint16_t position = 0;  // in the block
  uint8_t colour = 0;
  uint16_t picture = 0;
  TreeLabel title;  // action and argument unused
  std::vector<TreeLabel> items;
};

// Records in block order.
const std::vector<TreeMenu>& TreeMenus();
const TreeMenu& TreeMenuAt(uint16_t position);

// The box that DrawLabel leaves around a text, edges included.
struct TextBox {
  int left, top, right, bottom;
};
inline TextBox BoxOf(const TreeLabel& label) {
  const int n = static_cast<int>(label.text.size());
  return {label.x - 2, label.y - 2, label.x + 8 * n, label.y + 16};
}

}  // namespace pelko::test
