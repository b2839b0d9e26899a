// The window's keyboard mode over the screen's description: the arrow keys take the pointer
// from choice to choice, and the other keys click as the mouse would, so that every screen a
// key opens is the one a click there opens.
#pragma once

#include <cstdint>

#include "emu/pc.h"

namespace pelko::emu {

enum class ChoiceKey {
  kNextChoice,      // the pointer to the next choice, from the last back to the first
  kPreviousChoice,  // to the one before, from the first to the last
  kClick,           // the left button where the pointer is
  kBack,            // the right button: "back"
  kNextPage,        // a click on the screen's next-page choice, where it has one
  kPreviousPage,
};

class ChoiceKeys {
 public:
  // Returns whether the program's mouse was given anything (a move or a click).
  bool Press(Pc& pc, ChoiceKey key);

 private:
  bool Step(Pc& pc, int step);
  bool ClickRole(Pc& pc, ChoiceRole role);

  uint64_t screen_ = 0;  // the description that at_ counts in
  int at_ = -1;          // the choice the pointer was last taken to; -1 before the first
};

}  // namespace pelko::emu
