// Paths of places against a small tree whose labels hold the marks a path uses, and the pages
// the reader gives an article text.
#include "issue_format/places.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "issue_format/article_pages.h"
#include "issue_format/reader_bar.h"

namespace pelko::places {
namespace {

using menutree::ItemRecord;
using menutree::MenuRecord;

ItemRecord Item(uint16_t x, uint16_t y, std::string label, uint8_t action, uint16_t argument) {
  return {x, y, std::move(label), action, argument};
}

// Top: "Sub" (a menu), "A>B" (an article of 3 pages), "x@y" (a picture), "1995" (an article),
// "Twice" twice, back. Sub: "Deep" (article of 1 page) and a back item. Overlap: "Under" lies
// wholly under the earlier "Over Under".
PlaceTree Fixture() {
  MenuRecord top{0, 15, 5, 0, 0, "Top", {}};
  top.items = {Item(10, 10, "Sub", menutree::kActionSubMenu, 100),
               Item(10, 30, "A>B", menutree::kActionArticle, 7),
               Item(10, 50, "x@y", menutree::kActionPicture, 9),
               Item(10, 70, "1995", menutree::kActionArticle, 8),
               Item(10, 90, "Twice", menutree::kActionArticle, 8),
               Item(10, 110, "Twice", menutree::kActionArticle, 8),
               Item(100, 10, "Over Under", menutree::kActionArticle, 8),
               Item(140, 10, "Under", menutree::kActionArticle, 8),
               Item(300, 180, "<<", menutree::kActionBack, 0)};
  MenuRecord sub{100, 15, 6, 0, 0, "", {}};
  sub.items = {Item(10, 10, "Deep", menutree::kActionArticle, 8),
               Item(300, 180, "<<", menutree::kActionBack, 0)};
  return {{top, sub}, [](uint16_t entry) { return entry == 7 ? size_t{3} : size_t{1}; }};
}

TEST(Places, PathsNameTheirPlaceInBothSpellings) {
  const PlaceTree tree = Fixture();
  struct Case {
    const char* path;
    Place place;
  };
  const Case cases[] = {
      {"", {{}, 1}},        {"Sub", {{0}, 1}},     {"  Sub  >  Deep ", {{0, 0}, 1}},
      {"1.1", {{0, 0}, 1}}, {"A\\>B@3", {{1}, 3}}, {"2@3", {{1}, 3}},
      {"x\\@y", {{2}, 1}},  {"\\1995", {{3}, 1}},  {"4", {{3}, 1}},
      {"Twice", {{4}, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FindPlace(tree, c.path), c.place);
  }
}

TEST(Places, EveryPlaceIsListedAndItsPathLeadsBackToIt) {
  const PlaceTree tree = Fixture();
  const std::vector<Place> every = EveryPlace(tree);
  // "Under" cannot be clicked; the second "Twice" has the path of its number.
  ASSERT_EQ(every.size(), 11u);
  std::vector<std::string> paths;
  for (const Place& place : every) {
    paths.push_back(LabelPath(tree, place));
    EXPECT_EQ(FindPlace(tree, paths.back()), place) << paths.back();
    EXPECT_EQ(FindPlace(tree, NumberPath(place)), place) << NumberPath(place);
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"", "Sub", "Sub > Deep", "A\\>B", "A\\>B@2", "A\\>B@3",
                                             "x\\@y", "\\1995", "Twice", "6", "Over Under"}));
}

TEST(Places, PathsThatNameNothingAreRefusedNamingTheStep) {
  const PlaceTree tree = Fixture();
  struct Case {
    const char* path;
    const char* error;
  };
  const Case cases[] = {
      {"Sub > Nothing", "\"Nothing\" is not in \"Sub\": Deep"},
      {"Nothing",
       "\"Nothing\" is not in the top menu: Sub, A\\>B, x\\@y, 1995, Twice, Twice, "
       "Over Under, Under"},
      {"x\\@y@2", "\"x\\@y\" is a picture, which has no pages"},
      {"Sub@2", "\"Sub\" is a menu, which has no pages"},
      {"@2", "the top menu is a menu, which has no pages"},
      {"A\\>B@4", "\"A\\>B\" has 3 pages, not 4"},
      {"A\\>B@0", "pages count from 1"},
      {"Sub > Deep > More",
       "\"Deep\" is an article: nothing opens from it, so \"More\" leads "
       "nowhere"},
      {"1.1.1", "\"Deep\" is an article: nothing opens from it, so \"1\" leads nowhere"},
      {"<<", "\"<<\" in the top menu goes back rather than to a place"},
      {"9", "\"<<\" in the top menu goes back rather than to a place"},
      {"10", "item 10 is not in the top menu, which has 9"},
      {"Under", "\"Under\" in the top menu cannot be clicked"},
      {"A@B", "\"@B\": a page is a number; write \\@ for an @ in a label"},
      {"A\\", "the path ends in \"\\\", which escapes nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      FindPlace(tree, c.path);
      ADD_FAILURE() << "not refused";
    } catch (const PlaceError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
    }
  }
}

// The follower, given the clicks that lead to each place, is at that place; and it answers the
// reader's and the menus' other clicks as they do.
TEST(Places, TheFollowerReachesWhatTheClicksLeadTo) {
  const PlaceTree tree = Fixture();
  for (const Place& place : EveryPlace(tree)) {
    PlaceFollower follower(tree);
    for (const ClickPoint& click : ClicksTo(tree, place))
      follower.TakeClick(false, click.x, click.y);
    EXPECT_EQ(follower.place(), place) << LabelPath(tree, place);
  }
  PlaceFollower follower(tree);
  const auto left = [&](int x, int y) { follower.TakeClick(false, x, y); };
  follower.TakeClick(true, 0, 0);  // ignored in the top menu
  EXPECT_EQ(follower.place(), (Place{{}, 1}));
  left(2 * 20, 38);         // A>B, page 1
  left(30, kClickBandTop);  // back on the first page: nothing
  EXPECT_EQ(follower.place(), (Place{{1}, 1}));
  left(kPageForwardClickX, kClickBandTop - 1);  // above the band: nothing
  for (int i = 0; i < 5; ++i) left(kPageForwardClickX, kPageForwardClickY);
  EXPECT_EQ(follower.place(), (Place{{1}, 3}));  // forward stops at the last page
  left(kLastPageBackX, kPageForwardClickY);
  EXPECT_EQ(follower.place(), (Place{{1}, 2}));
  left(kLastTitlePanelX + 2, kPageForwardClickY);  // the exit button
  EXPECT_EQ(follower.place(), (Place{{}, 1}));
  left(2 * 301, 181);  // the top menu's back item ends the menus
  EXPECT_TRUE(follower.ended());
}

std::vector<uint8_t> Lines(int count, const std::string& last = "") {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line\r\n";
  text += last;
  return {text.begin(), text.end()};
}

TEST(ArticlePages, PagesAsTheReaderTurnsThem) {
  struct Case {
    const char* what;
    std::vector<uint8_t> text;
    std::vector<uint32_t> starts;
  };
  const std::vector<uint8_t> lone_cr = {'a', '\r', '\r', '\n'};  // the lone CR takes the next CR
  std::vector<uint8_t> colour_cr = Lines(26, "@");
  colour_cr.insert(colour_cr.end(), {'\r', 'x'});  // "@" takes the CR as its letter
  const Case cases[] = {
      {"empty", {}, {0}},
      {"26 lines and some", Lines(26, "end"), {0}},
      {"exactly 27 lines: a blank page after", Lines(27), {0, 162}},
      {"28 lines", Lines(28), {0, 162}},
      {"55 lines", Lines(55), {0, 162, 324}},
      {"lone CR", lone_cr, {0}},
      {"@ takes the line end", colour_cr, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ArticlePageStarts(c.text), c.starts);
  }
}

}  // namespace
}  // namespace pelko::places
