// Menus are named by their place in the block, articles and pictures by their entries.
#include "issue_format/edition_pages.h"

#include <cstdio>

namespace pelko::places {
namespace {

std::string Numbered(const char* stem, int number) {
  char name[48];
  std::snprintf(name, sizeof name, "%s-%02d.html", stem, number);
  return name;
}

size_t RecordIndex(const PlaceTree& tree, uint16_t position) {
  for (size_t i = 0; i < tree.records.size(); ++i) {
    if (tree.records[i].position == position) return i;
  }
  throw PlaceError("menu tree: no menu at " + std::to_string(position));
}

}  // namespace

std::string EditionMenuPage(size_t record) {
  return "menu-" + std::to_string(record + 1) + ".html";
}

std::string EditionArticlePage(uint16_t entry) {
  return Numbered("article", entry);
}

std::string EditionPicturePage(uint16_t entry) {
  return Numbered("picture", entry);
}

std::string EditionPageOf(const PlaceTree& tree, const Place& place) {
  switch (KindOfPlace(tree, place)) {
    case PlaceKind::kMenu:  // the top menu's entry is its position, 0
      return EditionMenuPage(RecordIndex(tree, EntryOf(tree, place)));
    case PlaceKind::kPicture:
      return EditionPicturePage(EntryOf(tree, place));
    case PlaceKind::kArticle:
      break;
  }
  return EditionArticlePage(EntryOf(tree, place));
}

}  // namespace pelko::places
