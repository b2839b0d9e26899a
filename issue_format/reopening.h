// Where an author's preview opens the issue built again after a save: where the reader was, by
// the same labels, or as much of that path as the new issue still has. But where the save
// changed one thing alone, a menu or an article or a picture, and the reader is not at it, the
// preview opens at the first place that shows it: that is what the author is looking at.
#pragma once

#include <vector>

#include "issue_format/places.h"

namespace pelko::places {

// at: the reader's place in old_tree; changed_slots: the slots whose entries the new issue holds
// otherwise (added, removed or different). A place of new_tree.
Place ReopeningPlace(const PlaceTree& old_tree, const Place& at, const PlaceTree& new_tree,
                     const std::vector<int>& changed_slots);

}  // namespace pelko::places
