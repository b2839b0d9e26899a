// The program's side of the mouse driver: one poll fills MouseState, a click is a press
// followed by its release, and the cursor's visibility follows the driver's show/hide count.
#include "input/mouse.h"

#include "context/magazine.h"
#include "emu/mouse_driver.h"

namespace pelko {

void PollMouse(Magazine& m) {
  const emu::MouseStatus status = m.pc.mouse().GetStatus();
  m.mouse.x = status.x >> 1;
  m.mouse.y = status.y;
  m.mouse.left = status.buttons & emu::kMouseLeft;
  m.mouse.right = status.buttons & emu::kMouseRight;
  m.mouse.any = m.mouse.left + m.mouse.right;
}

void WaitClick(Magazine& m) {
  do {
    PollMouse(m);
  } while (m.mouse.any == 0);
  // The first poll that sees a button down decides which buttons the click has.
  const MouseState press = m.mouse;
  do {
    PollMouse(m);
  } while (m.mouse.any != 0);
  m.mouse.left = press.left;
  m.mouse.right = press.right;
  m.mouse.any = press.any;
}

void ShowCursor(Magazine& m) {
  m.pc.mouse().ShowCursor();
}

void HideCursor(Magazine& m) {
  m.pc.mouse().HideCursor();
}

uint16_t ResetMouse(Magazine& m) {
  return m.pc.mouse().Reset();
}

}  // namespace pelko
