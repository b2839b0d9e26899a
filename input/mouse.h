// The program's side of the mouse driver: the polled state, the click, the cursor.
#pragma once

#include <cstdint>

#include "context/mouse_state.h"

namespace pelko {

struct Magazine;

void PollMouse(Magazine& m);
void WaitClick(Magazine& m);
void ShowCursor(Magazine& m);
void HideCursor(Magazine& m);
uint16_t ResetMouse(Magazine& m);

}  // namespace pelko
