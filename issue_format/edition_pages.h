// The names of the web edition's pages, for the edition that pelko-issue writes and for the
// page of the live magazine, which links each place to the edition's page of it.
#pragma once

#include <cstdint>
#include <string>

#include "issue_format/places.h"

namespace pelko::places {

// record: the menu's index in the tree's block order, from 0.
std::string EditionMenuPage(size_t record);
std::string EditionArticlePage(uint16_t entry);
std::string EditionPicturePage(uint16_t entry);

// The edition's page that shows the place: its menu's, its article's (every page of it) or its
// picture's.
std::string EditionPageOf(const PlaceTree& tree, const Place& place);

}  // namespace pelko::places
