// Touch as the mouse: a tap is a left click, a tap with two fingers a right click.
#pragma once

#include <cstdint>
#include <optional>

namespace pelko::emu {

class TouchGesture {
 public:
  // fingers: how many touch the screen now, after the change.
  void FingersDown(int fingers);
  // Returns the button the gesture clicks once the last finger has lifted.
  std::optional<uint16_t> FingersUp(int fingers_left);
  // The browser took the touches over (scrolling, a system gesture): no click.
  void Cancel();
  bool idle() const { return most_fingers_ == 0; }  // no gesture under way

 private:
  int most_fingers_ = 0;  // in the gesture under way; 0 while no finger touches
};

}  // namespace pelko::emu
