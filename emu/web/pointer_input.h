// The page's mouse and touch as the emulated mouse. The browser's callbacks only queue what
// happened; the host hands the queue to the driver whenever the program waits, so two clicks
// between two looks both arrive.
#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "emu/pc.h"
#include "emu/web/touch_gesture.h"

namespace pelko::emu {

class PointerInput {
 public:
  PointerInput();  // starts listening
  ~PointerInput();
  PointerInput(const PointerInput&) = delete;
  PointerInput& operator=(const PointerInput&) = delete;

  // Gives the queued input to the mouse driver. Returns whether there was any.
  bool Deliver(Pc& pc);
  // Moves the driver's pointer to the page's latest pointer position again (after a driver
  // reset has centred it); nothing before the page's pointer was first seen.
  void FeedAgain(Pc& pc);

 private:
  struct Event {
    int x = 0;  // relative to the canvas's box, CSS pixels
    int y = 0;
    int box_width = 0;
    int box_height = 0;
    std::optional<uint16_t> buttons;  // the buttons held from now on, when they changed
  };

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  EM_BOOL HandleMouse(int type, const EmscriptenMouseEvent& event);
  EM_BOOL HandleTouch(int type, const EmscriptenTouchEvent& event);
  void Queue(long client_x, long client_y, std::optional<uint16_t> buttons);
  static void MoveDriver(const Event& event, MouseDriver& mouse);

  // The finger that began the gesture moves the pointer; the others only count.
  const EmscriptenTouchPoint* LeadingFinger(const EmscriptenTouchEvent& event) const;

  std::vector<Event> queue_;
  std::optional<Event> latest_;  // the latest input delivered
  uint16_t buttons_ = 0;         // held by the page's mouse, pressed over the canvas
  TouchGesture touch_;
  long leading_finger_ = 0;
  long finger_x_ = 0;  // where the leading finger was last seen (client coordinates)
  long finger_y_ = 0;
};

}  // namespace pelko::emu
