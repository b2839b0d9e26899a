// The menu engine: a MenuRecord turned into a screen and served with the mouse.
#pragma once

#include <cstdint>

#include "context/menu_state.h"
#include "issue_format/menu_records.h"
#include "overlay/overlay.h"

namespace pelko {

using menutree::kActionArticle;
using menutree::kActionBack;
using menutree::kActionPicture;
using menutree::kActionSubMenu;
using menutree::kTopMenuPosition;

// Runs the record at this position of the MenuTree block until the user goes back from
// it.
void RunMenu(Magazine& m, uint16_t record_position);
void ViewPicture(Magazine& m, EntryIndex entry);

}  // namespace pelko
