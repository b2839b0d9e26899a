// --open: the clicks that lead from an issue's top menu to the place a path names.
#pragma once

#include <string>
#include <vector>

#include "emu/backend/click_player.h"
#include "issue_format/places.h"

namespace pelko::app {

// The clicks as the players of emu take them.
emu::Opening OpeningOf(const std::vector<places::ClickPoint>& clicks);

// Reads the issue file at issue_path for its tree. Throws places::PlaceError: the path leads
// nowhere, or the file holds no issue whose tree can be read (naming the file).
emu::Opening OpeningAt(const std::string& issue_path, const std::string& path);

}  // namespace pelko::app
