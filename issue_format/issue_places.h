// The places of an issue file, read from its bytes as the program reads them at start-up: its
// own menu tree or the built-in one, and its articles' pages; and where an author's preview
// opens an issue built again.
#pragma once

#include <cstdint>
#include <span>

#include "issue_format/places.h"

namespace pelko::places {

// The tree of the issue in file (an issue file, or a program carrying one). Throws PlaceError
// when the file holds no issue whose tree and articles can be read.
PlaceTree ReadPlaceTree(std::span<const uint8_t> file);

// The tree of the issue in new_file, built again after a save, and where to open it for a reader
// at the place at of the issue in old_file (ReopeningPlace). Throws PlaceError as ReadPlaceTree.
struct Reopening {
  PlaceTree tree;
  Place place;
};
Reopening ReopenIn(std::span<const uint8_t> old_file, const Place& at,
                   std::span<const uint8_t> new_file);

}  // namespace pelko::places
