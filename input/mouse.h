// The program's side of the mouse driver: the polled state, the click, the cursor.
#pragma once

#include <cstdint>

namespace pelko {

struct Magazine;

struct MouseState {
  uint16_t x = 0;  // driver x halved
  uint16_t y = 0;
  uint8_t left = 0;   // 1 while down
  uint8_t right = 0;  // 2 while down
  uint8_t any = 0;    // left + right
};

void PollMouse(Magazine& m);
void WaitClick(Magazine& m);
void ShowCursor(Magazine& m);
void HideCursor(Magazine& m);
uint16_t ResetMouse(Magazine& m);

}  // namespace pelko
