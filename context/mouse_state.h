// The last polled state of the mouse, as the program keeps it.
#pragma once

#include <cstdint>

namespace pelko {

struct MouseState {
  uint16_t x = 0;  // driver x halved
  uint16_t y = 0;
  uint8_t left = 0;   // 1 while down
  uint8_t right = 0;  // 2 while down
  uint8_t any = 0;    // left + right
};

}  // namespace pelko
