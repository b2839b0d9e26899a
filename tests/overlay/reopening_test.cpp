// Where the author's preview reopens after a save, against a small tree and the changes an
// author makes: an article's text, a label, a menu's picture, a new article, or more than one.
#include "issue_format/reopening.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "issue_format/overlay_layout.h"

namespace pelko::places {

// A place in a failure as its path of numbers.
inline void PrintTo(const Place& place, std::ostream* out) {
  *out << '"' << NumberPath(place) << '"';
}

namespace {

using menutree::ItemRecord;
using menutree::MenuRecord;

ItemRecord Item(uint16_t y, std::string label, uint8_t action, uint16_t argument) {
  return {10, y, std::move(label), action, argument};
}

// Top (picture 10): "Sub", "Art A" (article 7, of 3 pages), "Art B" (article 8), "Pic" (picture
// 9), "Twice" (article 14) and "Twice" (article 15), back. Sub (picture 11): "Deep" (article 12),
// "Art B" again, back. Walked depth first, Sub's "Art B" is the first place of article 8.
PlaceTree Fixture() {
  MenuRecord top{0, 15, 10, 0, 0, "Top", {}};
  top.items = {Item(10, "Sub", menutree::kActionSubMenu, 100),
               Item(30, "Art A", menutree::kActionArticle, 7),
               Item(50, "Art B", menutree::kActionArticle, 8),
               Item(70, "Pic", menutree::kActionPicture, 9),
               Item(90, "Twice", menutree::kActionArticle, 14),
               Item(110, "Twice", menutree::kActionArticle, 15),
               Item(180, "<<", menutree::kActionBack, 0)};
  MenuRecord sub{100, 15, 11, 0, 0, "Sub", {}};
  sub.items = {Item(10, "Deep", menutree::kActionArticle, 12),
               Item(30, "Art B", menutree::kActionArticle, 8),
               Item(180, "<<", menutree::kActionBack, 0)};
  return {{top, sub}, [](uint16_t entry) { return entry == 7 ? size_t{3} : size_t{1}; }};
}

TEST(Reopening, TheReadersPlaceUnlessTheSaveChangedOneThingAloneElsewhere) {
  const auto none = [](PlaceTree&) {};
  // The top menu's label grows: its record does, and the sub-menu's record moves after it.
  const auto longer_label = [](PlaceTree& tree) {
    tree.records[0].items[1].label = "Article A";
    tree.records[0].items[0].argument = 104;
    tree.records[1].position = 104;
  };
  const auto new_article = [](PlaceTree& tree) {
    tree.records[1].items.insert(tree.records[1].items.begin() + 2,
                                 Item(50, "New", menutree::kActionArticle, 13));
  };
  const auto shorter_article = [](PlaceTree& tree) {
    tree.pages_of = [](uint16_t entry) { return entry == 7 ? size_t{2} : size_t{1}; };
  };
  struct Case {
    const char* what;
    Place at;
    std::function<void(PlaceTree&)> change;
    std::vector<int> changed_slots;
    Place expected;
  };
  const Case cases[] = {
      {"nothing changed", {{1}, 2}, none, {}, {{1}, 2}},
      {"the same label of those that share it", {{5}, 1}, none, {}, {{5}, 1}},
      {"another article changed", {{1}, 2}, none, {12}, {{0, 0}, 1}},
      {"the reader's article changed", {{1}, 3}, none, {7}, {{1}, 3}},
      {"the reader's article lost the page", {{1}, 3}, shorter_article, {7}, {{1}, 1}},
      {"two articles changed", {{3}, 1}, none, {7, 12}, {{3}, 1}},
      {"the first of two places of the article", {{}, 1}, none, {8}, {{0, 1}, 1}},
      {"the reader at its other place", {{2}, 1}, none, {8}, {{2}, 1}},
      {"a menu's picture changed", {{}, 1}, none, {11}, {{0}, 1}},
      {"a label of the top menu", {{0, 0}, 1}, longer_label, {kMenuTreeSlot}, {{}, 1}},
      {"a label the reader was at", {{1}, 2}, longer_label, {kMenuTreeSlot}, {{}, 1}},
      {"a new article in a menu", {{3}, 1}, new_article, {13, kMenuTreeSlot}, {{0}, 1}},
      {"the farewell alone, which no place shows", {{3}, 1}, none, {kFarewellTextSlot}, {{3}, 1}},
      {"a menu and another's article", {{3}, 1}, longer_label, {12, kMenuTreeSlot}, {{3}, 1}},
  };
  const PlaceTree old_tree = Fixture();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceTree new_tree = Fixture();
    c.change(new_tree);
    EXPECT_EQ(ReopeningPlace(old_tree, c.at, new_tree, c.changed_slots), c.expected);
  }
}

}  // namespace
}  // namespace pelko::places
