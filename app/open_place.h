// --open: the clicks that lead from an issue's top menu to the place a path names.
#pragma once

#include <string>
#include <vector>

#include "emu/backend/click_player.h"
#include "emu/mouse_driver.h"
#include "issue_format/places.h"

namespace pelko::app {

// The clicks as the players of emu take them.
emu::Opening OpeningOf(const std::vector<places::ClickPoint>& clicks);

// Reads the issue file at issue_path for its tree. Throws places::PlaceError: the path leads
// nowhere, or the file holds no issue whose tree can be read (naming the file).
emu::Opening OpeningAt(const std::string& issue_path, const std::string& path);

// The place a reader reached by these clicks in the issue at old_issue, opened in the issue at
// new_issue, built again after a save: the same labels, as far as it still has them, or the
// place of what the save changed alone (places::ReopeningPlace). None when either file cannot be
// read or the reader has left the menus. path: the path opened.
emu::Opening OpeningLike(const std::string& old_issue, const std::vector<emu::SeenClick>& clicks,
                         const std::string& new_issue, std::string& path);

}  // namespace pelko::app
