// The menu engine: a MenuRecord turned into a screen and served with the mouse.
#pragma once

#include <cstdint>

#include "context/menu_state.h"
#include "overlay/overlay.h"

namespace pelko {

inline constexpr uint16_t kMenuEndMark = 0xFFFF;

enum MenuAction : uint8_t {
  kActionBack = 0,
  kActionSubMenu = 1,
  kActionArticle = 2,
  kActionPicture = 3
};

// Runs the record at this position of the MenuTree block until the user goes back from it.
void RunMenu(Magazine& m, uint16_t record_position);
void ViewPicture(Magazine& m, EntryIndex entry);

}  // namespace pelko
