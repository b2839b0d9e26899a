// A gesture lasts from the first finger down to the last finger up; the most fingers that
// touched at once pick the button.
#include "emu/web/touch_gesture.h"

#include <algorithm>

#include "emu/mouse_driver.h"

namespace pelko::emu {

void TouchGesture::FingersDown(int fingers) {
  most_fingers_ = std::max(most_fingers_, fingers);
}

std::optional<uint16_t> TouchGesture::FingersUp(int fingers_left) {
  if (fingers_left > 0 || most_fingers_ == 0) return std::nullopt;
  const uint16_t button = most_fingers_ >= 2 ? kMouseRight : kMouseLeft;
  most_fingers_ = 0;
  return button;
}

void TouchGesture::Cancel() {
  most_fingers_ = 0;
}

}  // namespace pelko::emu
