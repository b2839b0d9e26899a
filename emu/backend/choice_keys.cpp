// Keys as pointer moves and clicks of the emulated mouse, by the PC's latest description.
#include "emu/backend/choice_keys.h"

#include "emu/mouse_driver.h"
#include "emu/screen_description.h"

namespace pelko::emu {

// Turns a key into input for the emulated mouse: Step walks the pointer round the described
// choices, ClickRole clicks the first choice with a given role, and both return false, the mouse
// untouched, where there is none.
bool ChoiceKeys::Press(Pc& pc, ChoiceKey key) {
  // An index into another description's choices means nothing here, so the walk starts over.
  if (pc.descriptions() != screen_) {
    screen_ = pc.descriptions();
    at_ = -1;
  }
  switch (key) {
    case ChoiceKey::kNextChoice:
      return Step(pc, 1);
    case ChoiceKey::kPreviousChoice:
      return Step(pc, -1);
    case ChoiceKey::kClick: {
      const MouseStatus at = pc.mouse().position();
      ClickAt(pc.mouse(), {at.x, at.y}, kMouseLeft);
      return true;
    }
    case ChoiceKey::kBack:
      ClickBack(pc.mouse());
      return true;
    case ChoiceKey::kNextPage:
      return ClickRole(pc, ChoiceRole::kNextPage);
    case ChoiceKey::kPreviousPage:
      return ClickRole(pc, ChoiceRole::kPreviousPage);
  }
  return false;
}

bool ChoiceKeys::Step(Pc& pc, int step) {
  const auto count = static_cast<int>(pc.description().choices.size());
  if (count == 0) return false;
  // Adding count keeps the dividend from going negative: of 5 choices, a step back from 0 gives (0
  // - 1 + 5) % 5 = 4.
  at_ = at_ < 0 ? (step > 0 ? 0 : count - 1) : (at_ + step + count) % count;
  const ChoicePoint point = PointOf(pc.description().choices[at_]);
  pc.mouse().HostMove(point.x, point.y);
  return true;
}

bool ChoiceKeys::ClickRole(Pc& pc, ChoiceRole role) {
  for (const ScreenChoice& choice : pc.description().choices) {
    if (choice.role != role) continue;
    // at_ stays put, so without a new description the next arrow key goes on from the choice it
    // last reached.
    ClickAt(pc.mouse(), PointOf(choice), kMouseLeft);
    return true;
  }
  return false;
}

}  // namespace pelko::emu
