// The places of an issue file, read from its bytes as the program reads them at start-up: its
// own menu tree or the built-in one, and its articles' pages.
#pragma once

#include <cstdint>
#include <span>

#include "issue_format/places.h"

namespace pelko::places {

// The tree of the issue in file (an issue file, or a program carrying one). Throws PlaceError
// when the file holds no issue whose tree and articles can be read.
PlaceTree ReadPlaceTree(std::span<const uint8_t> file);

}  // namespace pelko::places
