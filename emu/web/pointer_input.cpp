// html5.h callbacks: a press counts over the canvas only, its release anywhere in the page.
#include "emu/web/pointer_input.h"

#include "emu/web/canvas_picture.h"
#include "emu/web/page_calls.h"

namespace pelko::emu {
namespace {

// Browser mouse and touch events become queued points and button states, which Deliver later
// replays into the mouse driver in order. The browser calls static functions that find the object
// through the registered user pointer, and Queue wakes a sleeping program after adding an event.
// Points stay in the canvas box's own pixels until delivery, when they are mapped onto the
// driver's ranges. Touches feed the same queue: a leading finger moves the pointer, and touch_
// decides whether lifted fingers make a click.
constexpr const char* kCanvas = "#screen";
constexpr EM_BOOL kUseCapture = EM_TRUE;
// The browser's numbers for the buttons of a mouse event.
constexpr unsigned short kBrowserLeft = 0;
constexpr unsigned short kBrowserMiddle = 1;
constexpr unsigned short kBrowserRight = 2;

uint16_t ButtonBit(unsigned short browser_button) {
  switch (browser_button) {
    case kBrowserLeft:
      return kMouseLeft;
    case kBrowserMiddle:
      return kMouseMiddle;
    case kBrowserRight:
      return kMouseRight;
    default:
      // With no bit, a press of any other button leaves buttons_ as it was, and its release is
      // ignored.
      return 0;
  }
}

int FingersStaying(const EmscriptenTouchEvent& event) {
  int staying = 0;
  // A touch end event still lists the lifted fingers, marked as changed: three touches with one
  // changed leave two staying.
  for (int i = 0; i < event.numTouches; ++i) staying += event.touches[i].isChanged ? 0 : 1;
  return staying;
}

}  // namespace

PointerInput::PointerInput() {
  emscripten_set_mousedown_callback(kCanvas, this, kUseCapture, OnMouse);
  // Releases and moves are heard on the whole document; otherwise a button let go outside the
  // canvas would stay set in buttons_.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, kUseCapture, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, kUseCapture, OnMouse);
  emscripten_set_touchstart_callback(kCanvas, this, kUseCapture, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, kUseCapture, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, kUseCapture, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, kUseCapture, OnTouch);
}

PointerInput::~PointerInput() {
  // The registrations hold a pointer to this object, so they are removed, by a null callback for
  // the same target and event, before it goes away.
  emscripten_set_mousedown_callback(kCanvas, nullptr, kUseCapture, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, kUseCapture, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, kUseCapture,
                                    nullptr);
  emscripten_set_touchstart_callback(kCanvas, nullptr, kUseCapture, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, kUseCapture, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, kUseCapture, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, kUseCapture, nullptr);
}

bool PointerInput::Deliver(Pc& pc) {
  if (queue_.empty()) return false;
  MouseDriver& mouse = pc.mouse();
  // Every event is replayed, not just the last, so a press and release that both came since the
  // previous call still reach the driver. The move goes first, so that a button changes at its own
  // point.
  for (const Event& event : queue_) {
    MoveDriver(event, mouse);
    // No value means the buttons stay as they are; a value of 0 releases them all.
    if (event.buttons) mouse.HostSetButtons(*event.buttons);
  }
  latest_ = queue_.back();
  queue_.clear();
  return true;
}

void PointerInput::FeedAgain(Pc& pc) {
  // Only the position is repeated, mapped afresh because the driver's ranges may differ by now;
  // the buttons are not sent again. Before the first delivery there is nothing to feed.
  if (latest_) MoveDriver(*latest_, pc.mouse());
}

// The point is mapped onto the driver's ranges as they stand, which a reset or a new mode sets.
void PointerInput::MoveDriver(const Event& event, MouseDriver& mouse) {
  const DriverPoint point = PageCanvas().MapPointer(event.x, event.y, event.box_width,
                                                    event.box_height, mouse.x_max(), mouse.y_max());
  mouse.HostMove(point.x, point.y);
}

EM_BOOL PointerInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  return static_cast<PointerInput*>(self)->HandleMouse(type, *event);
}

EM_BOOL PointerInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  return static_cast<PointerInput*>(self)->HandleTouch(type, *event);
}

// The page keeps its own use of a press outside the canvas, and of every move and release.
EM_BOOL PointerInput::HandleMouse(int type, const EmscriptenMouseEvent& event) {
  const uint16_t bit = ButtonBit(event.button);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      buttons_ |= bit;
      Queue(event.clientX, event.clientY, buttons_);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      // A release counts only if its press was taken over the canvas.
      if ((buttons_ & bit) == 0) return EM_FALSE;
      buttons_ &= ~bit;
      Queue(event.clientX, event.clientY, buttons_);
      return EM_FALSE;
    default:
      Queue(event.clientX, event.clientY, std::nullopt);
      return EM_FALSE;
  }
}

// The touch is the program's alone: no scrolling, no zoom, no mouse events made up from it.
EM_BOOL PointerInput::HandleTouch(int type, const EmscriptenTouchEvent& event) {
  // The leading finger is chosen only from an idle state, before FingersDown reports the touch, so
  // a second finger joining later does not take over the pointer.
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART && touch_.idle() && event.numTouches > 0) {
    leading_finger_ = event.touches[0].identifier;
  }
  // If the leading finger is not in the event, its last known point stands and is used for what is
  // queued below.
  if (const EmscriptenTouchPoint* finger = LeadingFinger(event)) {
    finger_x_ = finger->clientX;
    finger_y_ = finger->clientY;
  }
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
      touch_.FingersDown(event.numTouches);
      Queue(finger_x_, finger_y_, std::nullopt);
      break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
      Queue(finger_x_, finger_y_, std::nullopt);
      break;
    case EMSCRIPTEN_EVENT_TOUCHEND:
      if (const std::optional<uint16_t> button = touch_.FingersUp(FingersStaying(event))) {
        // The click is a press and a release queued together at one point.
        Queue(finger_x_, finger_y_, *button);
        Queue(finger_x_, finger_y_, 0);
      }
      break;
    default:
      // A cancelled touch queues nothing, so it makes no click.
      touch_.Cancel();
      break;
  }
  return EM_TRUE;
}

const EmscriptenTouchPoint* PointerInput::LeadingFinger(const EmscriptenTouchEvent& event) const {
  for (int i = 0; i < event.numTouches; ++i) {
    if (event.touches[i].identifier == leading_finger_) return &event.touches[i];
  }
  return nullptr;
}

void PointerInput::Queue(long client_x, long client_y, std::optional<uint16_t> buttons) {
  int point[4];
  // The box's size is stored with the point, so a canvas resized before delivery does not shift
  // it.
  pelko_canvas_point(client_x, client_y, point);
  queue_.push_back({point[0], point[1], point[2], point[3], buttons});
  // The wake comes after the push, so the woken program finds the event in the queue.
  pelko_wake();
}

}  // namespace pelko::emu
