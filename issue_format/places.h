// Places in an issue: a menu, an article's page or a picture, named by the labels a reader
// clicks from the top menu to reach it. One spelling of these paths for the program, the page
// and pelko-issue: labels as the reader sees them joined by ">" ("A humor rovat > QOFes kis
// történetek"), an article's page after "@" ("Mi ez az egész ? > K.V.@3"), "\" before a ">",
// "@" or "\" that belongs to a label; or, for scripts, the items' numbers in their menus joined
// by "." ("2.1@3"). The empty path is the top menu.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "charset/code_pages.h"
#include "issue_format/menu_records.h"

namespace pelko::places {

// An issue's menus, as far as places go: the tree's records in block order, the top first, how
// many pages each article entry has in the reader, and the code page its labels are read in.
struct PlaceTree {
  std::vector<menutree::MenuRecord> records;
  std::function<size_t(uint16_t article)> pages_of;
  int code_page = charset::kIssuesOwnCodePage;
};

enum class PlaceKind { kMenu, kArticle, kPicture };

struct Place {
  std::vector<size_t> items;  // the item clicked in each menu on the way, from 0, in record order
  size_t page = 1;            // an article's page, from 1; 1 for menus and pictures
  bool operator==(const Place&) const = default;
};

// A path that names no place: what() says which label or number leads nowhere and why.
class PlaceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The place a path names. Throws PlaceError: a label that the menu does not hold (naming the
// labels it has), an item that goes back or cannot be clicked, a step past an article or a
// picture, a page of something that has none or past an article's last.
Place FindPlace(const PlaceTree& tree, std::string_view path);

PlaceKind KindOfPlace(const PlaceTree& tree, const Place& place);
// The entry that the place's last item opens: an article's or a picture's.
uint16_t EntryOf(const PlaceTree& tree, const Place& place);
// The menu on the screen at a menu's place; at an article's or a picture's, the menu whose item
// opened it.
const menutree::MenuRecord& MenuOf(const PlaceTree& tree, const Place& place);

// The place of to that the labels of the place at of from lead to, as far as to still has them:
// each step the item of the same label (the same one of those that share it), an article's page
// where to's article has it, else its first; the top menu where to has not the first label.
Place LongestSamePlace(const PlaceTree& from, const Place& at, const PlaceTree& to);

// The path of labels, or the path of numbers where a label on the way does not name its item
// alone (an empty label, one that an earlier item of its menu has too).
std::string LabelPath(const PlaceTree& tree, const Place& place);
std::string NumberPath(const Place& place);

// Every place a reader can reach, depth first in the menus' item order: each menu, then what
// each of its items opens, every page of an article. A tree whose menus open one another so
// often that its paths multiply past kMostPlaces is refused (PlaceError): a walk of them all
// would never end.
inline constexpr size_t kMostPlaces = 1'000'000;
std::vector<Place> EveryPlace(const PlaceTree& tree);

// The first place of each menu, article (its page 1) and picture, in the order of EveryPlace:
// one walk that enters each menu once, whatever the number of paths.
std::vector<Place> FirstPlaces(const PlaceTree& tree);

// A click in the mouse driver's units of the mode on the screen (640x200 for the menus'
// 320x200, 640x480 in the reader).
struct ClickPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ClickPoint&) const = default;
};

// The left clicks that lead from the top menu to the place, one a screen: a label of each menu,
// then the reader's page-forward button once for every page after the first.
std::vector<ClickPoint> ClicksTo(const PlaceTree& tree, const Place& place);

// Follows a reader through the tree by the clicks the program takes, as the menu engine and the
// reader answer them, so that a host knows the place on the screen.
class PlaceFollower {
 public:
  explicit PlaceFollower(PlaceTree tree) : tree_(std::move(tree)) {}

  // A click as the program took it: the buttons of its press, the position of its release.
  void TakeClick(bool right, int x, int y);
  // The place the program reached by clicks played to it (ClicksTo).
  void Reach(const Place& place);

  const Place& place() const { return place_; }
  bool ended() const { return ended_; }  // the top menu was left

 private:
  void TakeMenuClick(bool right, int x, int y);
  void TakeReaderClick(bool right, int x, int y);
  void Leave();

  PlaceTree tree_;
  Place place_;
  bool ended_ = false;
};

}  // namespace pelko::places
