// The MenuTree block read back into records, for tests that check or walk the menus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelko::test {

struct DecodedItem {
  uint16_t x = 0;
  uint16_t y = 0;
  std::string label;  // the code page's bytes
  uint8_t action = 0;
  uint16_t argument = 0;
};

struct DecodedRecord {
  uint16_t position = 0;  // in the block
  uint8_t text_colour = 0;
  uint16_t picture = 0;
  uint16_t title_x = 0;
  uint16_t title_y = 0;
  std::string title;
  std::vector<DecodedItem> items;
};

// Reads records front to back until the block is used up; fails the test (and returns what it
// has) on a record that runs past the end.
std::vector<DecodedRecord> DecodeMenuTree();

// The pixel at the middle of an item's character cells.
inline int CentreX(const DecodedItem& item) {
  return item.x + 4 * static_cast<int>(item.label.size());
}
inline int CentreY(const DecodedItem& item) {
  return item.y + 8;
}

}  // namespace pelko::test
