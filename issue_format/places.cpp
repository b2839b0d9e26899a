// Paths are read against the tree step by step, each label or number looked up in the menu the
// steps before it opened, so that a refusal can name the one step that leads nowhere.
#include "issue_format/places.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "charset/code_pages.h"
#include "issue_format/reader_bar.h"

namespace pelko::places {
namespace {

using menutree::ItemRecord;
using menutree::MenuRecord;

constexpr char kStepMark = '>';
constexpr char kPageMark = '@';
constexpr char kEscape = '\\';
constexpr char kNumberMark = '.';
// LabelPath writes blanks around the mark for reading only. LabelSpelling trims each step, so
// "A>B" and "A > B" name the same place.
constexpr const char* kStepJoint = " > ";
constexpr const char* kTopMenuName = "the top menu";

// The back action also comes out as an article here, so code that builds places has to test for
// kActionBack before it relies on this kind.
PlaceKind KindOfAction(uint8_t action) {
  if (action == menutree::kActionSubMenu) return PlaceKind::kMenu;
  if (action == menutree::kActionPicture) return PlaceKind::kPicture;
  return PlaceKind::kArticle;  // and every action the engine does not know
}

// The result refers into tree.records, so it holds only while that list is left unchanged. A
// position that matches no record throws rather than falling back to some menu.
const MenuRecord& RecordAt(const PlaceTree& tree, uint16_t position) {
  for (const MenuRecord& record : tree.records) {
    if (record.position == position) return record;
  }
  throw PlaceError("menu tree: no menu at " + std::to_string(position));
}

// Strips spaces alone, not tabs. Text of nothing but spaces returns empty early, so the second
// search is sure to find a character: "  ab " has its first at 2 and last at 3, which gives a
// length of 2.
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A label as the reader sees it, without the blanks around it.
std::string LabelText(const PlaceTree& tree, const ItemRecord& item) {
  return Trimmed(charset::DecodeToUtf8(item.label, charset::IssueTextPage(tree.code_page)));
}

// The inverse of LabelSpelling's unescaping: a label A>B becomes A\>B and reads back as one step.
// Points are left alone, which is why LabelPath has to guard labels made of digits itself.
std::string Escaped(const std::string& label) {
  std::string out;
  for (const char c : label) {
    if (c == kStepMark || c == kPageMark || c == kEscape) out += kEscape;
    out += c;
  }
  return out;
}

std::string Quoted(const PlaceTree& tree, const ItemRecord& item) {
  return "\"" + Escaped(LabelText(tree, item)) + "\"";
}

// Empty text is no number. NumberSpelling counts on this to turn away "2..1" and "2.", whose empty
// steps would otherwise reach std::stoul and throw.
bool IsNumber(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects text that IsNumber has accepted. The limit of six digits keeps std::stoul far from
// overflow; leading zeros count towards it, so "007" is 7 but "0000007" is refused.
size_t NumberOf(std::string_view digits, const char* what) {
  if (digits.size() > 6)
    throw PlaceError(std::string(what) + " " + std::string(digits) + ": no such");
  return std::stoul(std::string(digits));
}

// A path as it is spelled: its steps (labels unescaped, or numbers) and its page, if any.
struct Spelling {
  // An empty list stands for the top menu.
  std::vector<std::string> steps;
  // Empty but present once a page mark has been seen, which differs from having no page at all. A
  // finished spelling holds digits alone here.
  std::optional<std::string> page;
  // One flag for the whole path: steps are either all item numbers counted from 1 or all labels,
  // so a path cannot mix the two.
  bool numbers = false;
};

// "2.1@3": nothing but digits, points between them and a page at the end.
std::optional<Spelling> NumberSpelling(std::string_view path) {
  // Nothing returned means only that the path is not in this form, not that it is bad; SpellingOf
  // then reads it as labels, and that reading makes the refusals.
  Spelling spelling{{}, {}, true};
  const size_t page_mark = path.find(kPageMark);
  if (page_mark != std::string_view::npos) {
    spelling.page = std::string(path.substr(page_mark + 1));
    if (!IsNumber(*spelling.page)) return std::nullopt;
    path = path.substr(0, page_mark);
  }
  // "@3" is a page with no steps, which CheckPage later refuses because the top menu has no pages.
  // A wholly empty path goes on to LabelSpelling, which yields no steps.
  if (path.empty()) return spelling.page ? std::optional(spelling) : std::nullopt;
  for (size_t start = 0;;) {
    // After the last point find gives npos, and the minimum turns that into the end of the path.
    // For "2.1" the ends are 1 and 3, giving steps "2" and "1"; the second end equals the size and
    // finishes the loop.
    const size_t end = std::min(path.find(kNumberMark, start), path.size());
    spelling.steps.emplace_back(path.substr(start, end - start));
    if (!IsNumber(spelling.steps.back())) return std::nullopt;
    if (end == path.size()) return spelling;
    start = end + 1;
  }
}

// Reads one character at a time, collecting a step until an unescaped mark ends it. The page mark
// switches collection to the page for the rest of the path, where a backslash has no special
// meaning and fails the number check.
Spelling LabelSpelling(std::string_view path) {
  Spelling spelling;
  std::string step;
  // Trimming matches what LabelText does to the item's label; without it the blanks around a step
  // mark would make the comparison in ItemNamed fail.
  const auto end_step = [&] {
    spelling.steps.push_back(Trimmed(step));
    step.clear();
  };
  for (size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (spelling.page) {
      if (c == kStepMark)
        throw PlaceError("only an article's page follows \"@\"; write \\@ for an @ in a label");
      *spelling.page += c;
    } else if (c == kEscape) {
      if (++i == path.size()) throw PlaceError("the path ends in \"\\\", which escapes nothing");
      // Whatever follows the backslash is taken as it is, digits included. So "\1995" becomes the
      // label step "1995", where the bare digits would have been an item number.
      step += path[i];
    } else if (c == kStepMark) {
      end_step();
    } else if (c == kPageMark) {
      spelling.page = "";
    } else {
      step += c;
    }
  }
  // A blank path adds no step and so means the top menu. After a step mark the last step is kept
  // even if blank: "A >" gives "A" and "", so a dangling mark is looked up as an empty label
  // instead of being overlooked.
  if (!spelling.steps.empty() || !Trimmed(step).empty() || spelling.page) end_step();
  if (spelling.page) {
    *spelling.page = Trimmed(*spelling.page);
    if (!IsNumber(*spelling.page))
      throw PlaceError("\"@" + *spelling.page +
                       "\": a page is a number; write \\@ for an @ in a label");
  }
  return spelling;
}

// Numbers come first, so a path of digits is an item number even where a label reads the same.
// LabelPath puts an escape in front of such a label for this reason.
Spelling SpellingOf(std::string_view path) {
  if (std::optional<Spelling> numbers = NumberSpelling(path)) return *numbers;
  return LabelSpelling(path);
}

// A null item means that no item opened the menu, which is so for the top menu alone.
std::string NameOf(const PlaceTree& tree, const ItemRecord* opened_by) {
  return opened_by ? Quoted(tree, *opened_by) : kTopMenuName;
}

// The labels a path may name in the menu, for a refusal.
std::string LabelsOf(const PlaceTree& tree, const MenuRecord& menu) {
  std::string labels;
  for (const ItemRecord& item : menu.items) {
    // ClickableStep refuses items that go back, so they are not offered. The others are listed
    // escaped, ready to be used as steps.
    if (item.action == menutree::kActionBack) continue;
    labels += (labels.empty() ? "" : ", ") + Escaped(LabelText(tree, item));
  }
  return labels;
}

// Returns an index from 0, though numbers in a path count from 1: step "3" in a menu of three
// items gives 2. Zero is refused before the subtraction, which would otherwise wrap round.
size_t ItemNamed(const PlaceTree& tree, const MenuRecord& menu, const std::string& step,
                 bool number, const ItemRecord* opened_by) {
  if (number) {
    const size_t n = NumberOf(step, "item");
    if (n == 0 || n > menu.items.size())
      throw PlaceError("item " + step + " is not in " + NameOf(tree, opened_by) + ", which has " +
                       std::to_string(menu.items.size()));
    return n - 1;
  }
  // The first item with the label wins, and the match is exact, case included. A later item with
  // the same label can be reached by number only, which LabelPath takes into account.
  for (size_t i = 0; i < menu.items.size(); ++i) {
    if (LabelText(tree, menu.items[i]) == step) return i;
  }
  throw PlaceError("\"" + Escaped(step) + "\" is not in " + NameOf(tree, opened_by) + ": " +
                   LabelsOf(tree, menu));
}

// All four edges belong to the box.
bool Covers(const menutree::TextBox& box, int x, int y) {
  return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
}

// The width comes from the label's stored bytes, not from the decoded text: in UTF-8 one character
// may take several bytes and would make the box too wide.
menutree::TextBox BoxOf(const ItemRecord& item) {
  return menutree::BoxOfText(item.x, item.y, item.label.size());
}

// Which hotspot a click at (x, y) of the 320x200 screen chooses: the first that holds it.
std::optional<size_t> HotspotAt(const MenuRecord& menu, int x, int y) {
  // Items past the hotspot slots are not tried, so a click on their label chooses nothing or an
  // earlier item beneath it.
  const size_t served = std::min(menu.items.size(), size_t{menutree::kHotspotSlots});
  for (size_t i = 0; i < served; ++i) {
    if (Covers(BoxOf(menu.items[i]), x, y)) return i;
  }
  return std::nullopt;
}

// A pixel of the item's frame that chooses it: the middle of its label, else (where an earlier
// frame lies over that) the first pixel that no earlier frame covers.
std::optional<ClickPoint> PixelChoosing(const MenuRecord& menu, size_t item) {
  // Such an item has no hotspot, so the search over its whole box would be in vain.
  if (item >= size_t{menutree::kHotspotSlots}) return std::nullopt;
  const ItemRecord& it = menu.items[item];
  // An empty result from HotspotAt compares unequal to any index, so a miss needs no test of its
  // own.
  if (HotspotAt(menu, menutree::CentreX(it), menutree::CentreY(it)) == item)
    return ClickPoint{menutree::CentreX(it), menutree::CentreY(it)};
  const menutree::TextBox box = BoxOf(it);
  // Each pixel is asked of HotspotAt, the same test PlaceFollower uses, so a pixel found here
  // chooses the same item when the click is followed.
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      if (HotspotAt(menu, x, y) == item) return ClickPoint{x, y};
    }
  }
  return std::nullopt;
}

// Walks a place from the top menu, calling visit(menu, item) for each step; the menu each step
// is taken in, and the item it opened last.
struct Walk {
  // For a place that ends in an article or a picture this stays the menu holding it; for one that
  // ends in a menu it is that menu.
  const MenuRecord* menu = nullptr;
  // Null when the place has no steps.
  const ItemRecord* last = nullptr;
};

template <typename Visit>
Walk WalkPlace(const PlaceTree& tree, const Place& place, Visit visit) {
  // The first record is taken as the top menu, so the tree must have at least one.
  Walk walk{&tree.records.front(), nullptr};
  for (const size_t item : place.items) {
    visit(*walk.menu, item);
    // The index is not checked against the menu, so the place must belong to this very tree.
    // Places found in another tree have to go through LongestSamePlace first.
    walk.last = &walk.menu->items[item];
    if (walk.last->action == menutree::kActionSubMenu)
      walk.menu = &RecordAt(tree, walk.last->argument);
  }
  return walk;
}

// A null item stands for the top menu. Only articles pass, with pages from 1 to the count that
// pages_of gives.
void CheckPage(const PlaceTree& tree, const ItemRecord* last, size_t page) {
  const PlaceKind kind = last ? KindOfAction(last->action) : PlaceKind::kMenu;
  if (page == 0) throw PlaceError("pages count from 1");
  if (kind == PlaceKind::kArticle) {
    const size_t pages = tree.pages_of(last->argument);
    if (page > pages)
      throw PlaceError(Quoted(tree, *last) + " has " + std::to_string(pages) +
                       (pages == 1 ? " page" : " pages") + ", not " + std::to_string(page));
    return;
  }
  throw PlaceError(NameOf(tree, last) + " is " +
                   (kind == PlaceKind::kMenu ? "a menu" : "a picture") + ", which has no pages");
}

// Adds to ItemNamed the demand that a click can take the step. ClicksTo depends on it, since it
// needs a pixel for each step of a place.
size_t ClickableStep(const PlaceTree& tree, const MenuRecord& menu, const std::string& step,
                     bool number, const ItemRecord* opened_by) {
  const size_t item = ItemNamed(tree, menu, step, number, opened_by);
  const ItemRecord& chosen = menu.items[item];
  if (chosen.action == menutree::kActionBack)
    throw PlaceError(Quoted(tree, chosen) + " in " + NameOf(tree, opened_by) +
                     " goes back rather than to a place");
  if (!PixelChoosing(menu, item))
    throw PlaceError(Quoted(tree, chosen) + " in " + NameOf(tree, opened_by) +
                     " cannot be clicked: other labels cover it, or it comes after the " +
                     std::to_string(menutree::kHotspotSlots) + " that a menu serves");
  return item;
}

}  // namespace

Place FindPlace(const PlaceTree& tree, std::string_view path) {
  const Spelling spelling = SpellingOf(path);
  Place place;
  // The menu and the last item move together: the menu changes only when the last item opens one.
  // After an article or picture it is still the menu that holds the item.
  const MenuRecord* menu = &tree.records.front();
  const ItemRecord* last = nullptr;
  for (const std::string& step : spelling.steps) {
    // Tested before the lookup, because the next step would otherwise be sought beside the article
    // or picture, in the same menu, and might be found there.
    if (last && last->action != menutree::kActionSubMenu)
      throw PlaceError(Quoted(tree, *last) + " is " +
                       (last->action == menutree::kActionPicture ? "a picture" : "an article") +
                       ": nothing opens from it, so \"" + Escaped(step) + "\" leads nowhere");
    const size_t item = ClickableStep(tree, *menu, step, spelling.numbers, last);
    place.items.push_back(item);
    last = &menu->items[item];
    if (last->action == menutree::kActionSubMenu) menu = &RecordAt(tree, last->argument);
  }
  if (spelling.page) {
    place.page = NumberOf(*spelling.page, "page");
    CheckPage(tree, last, place.page);
  }
  return place;
}

PlaceKind KindOfPlace(const PlaceTree& tree, const Place& place) {
  const Walk walk = WalkPlace(tree, place, [](const MenuRecord&, size_t) {});
  return walk.last ? KindOfAction(walk.last->action) : PlaceKind::kMenu;
}

// The argument is an entry only for an article or picture; for a nested menu it is the record's
// position. The 0 given for the top menu is also a possible entry number, so the kind has to be
// known first.
uint16_t EntryOf(const PlaceTree& tree, const Place& place) {
  const Walk walk = WalkPlace(tree, place, [](const MenuRecord&, size_t) {});
  return walk.last ? walk.last->argument : 0;
}

const MenuRecord& MenuOf(const PlaceTree& tree, const Place& place) {
  return *WalkPlace(tree, place, [](const MenuRecord&, size_t) {}).menu;
}

namespace {

// Which of the items labelled like the menu's item it is, from 0.
size_t SharedLabelCount(const PlaceTree& tree, const MenuRecord& menu, size_t item) {
  const std::string label = LabelText(tree, menu.items[item]);
  return static_cast<size_t>(
      std::count_if(menu.items.begin(), menu.items.begin() + static_cast<std::ptrdiff_t>(item),
                    [&](const ItemRecord& other) { return LabelText(tree, other) == label; }));
}

// The clickable item of the menu that is that one of those labelled so.
std::optional<size_t> ItemLabelled(const PlaceTree& tree, const MenuRecord& menu,
                                   const std::string& label, size_t count) {
  for (size_t i = 0; i < menu.items.size(); ++i) {
    // The count drops only on a matching label, since the first test cuts the second short. For A,
    // B, A and a count of 1, index 0 lowers it to 0, index 1 leaves it, and index 2 is taken.
    if (LabelText(tree, menu.items[i]) != label || count-- != 0) continue;
    // Stops instead of trying a later item with the same label, which would be a different one of
    // the group.
    if (menu.items[i].action == menutree::kActionBack || !PixelChoosing(menu, i)) break;
    return i;
  }
  return std::nullopt;
}

}  // namespace

// Matches step by step on decoded labels, each tree with its own code page, so the stored bytes
// may differ. The result is the longest leading part of the place that the other tree also has,
// down to the top menu alone.
Place LongestSamePlace(const PlaceTree& from, const Place& at, const PlaceTree& to) {
  Place place;
  const MenuRecord* to_menu = &to.records.front();
  const ItemRecord* last = nullptr;
  WalkPlace(from, at, [&](const MenuRecord& from_menu, size_t item) {
    // A null menu means that matching has ended. WalkPlace still visits the remaining steps of the
    // old place, and they must add nothing.
    if (!to_menu) return;
    const std::optional<size_t> same =
        ItemLabelled(to, *to_menu, LabelText(from, from_menu.items[item]),
                     SharedLabelCount(from, from_menu, item));
    if (!same) {
      to_menu = nullptr;
      return;
    }
    place.items.push_back(*same);
    last = &to_menu->items[*same];
    to_menu = last->action == menutree::kActionSubMenu ? &RecordAt(to, last->argument) : nullptr;
  });
  // The page carries over only if every step matched and the article in the other tree has that
  // many pages; a shortened place ends in a menu or a different item.
  if (place.items.size() == at.items.size() && last &&
      KindOfAction(last->action) == PlaceKind::kArticle && at.page <= to.pages_of(last->argument))
    place.page = at.page;
  return place;
}

// Steps are written from 1 and the first page is left out: items 1 and 0 with page 3 give "2.1@3".
// The top menu gives an empty path, which FindPlace reads back as the top menu.
std::string NumberPath(const Place& place) {
  std::string path;
  for (const size_t item : place.items)
    path += (path.empty() ? "" : ".") + std::to_string(item + 1);
  if (place.page > 1) path += kPageMark + std::to_string(place.page);
  return path;
}

std::string LabelPath(const PlaceTree& tree, const Place& place) {
  std::string path;
  // Falls once any step has a blank label or one that an earlier item shares. The whole path then
  // goes to numbers. Later items with the same label do no harm, since ItemNamed takes the first.
  bool alone = true;
  WalkPlace(tree, place, [&](const MenuRecord& menu, size_t item) {
    const std::string label = LabelText(tree, menu.items[item]);
    for (size_t i = 0; i < item; ++i) alone = alone && LabelText(tree, menu.items[i]) != label;
    alone = alone && !label.empty();
    path += (path.empty() ? "" : kStepJoint) + Escaped(label);
  });
  if (!alone) return NumberPath(place);
  // A path of digits and points alone would be read as numbers.
  if (NumberSpelling(path)) path.insert(path.begin(), kEscape);
  // Added after the test for digits, so the escape stands before the first step: label 1995 on
  // page 2 becomes "\1995@2".
  if (place.page > 1) path += kPageMark + std::to_string(place.page);
  return path;
}

namespace {

// Menus that open one another without end would make the walk endless; the tree's check
// refuses them, and a walk deeper than the tree has menus must have met one.
void AddPlaces(const PlaceTree& tree, const MenuRecord& menu, Place& at,
               std::vector<Place>& places) {
  // One place is shared by the whole recursion and copied into the list. Each step pushed on it
  // must be popped again, or the next item's places would start from the wrong menu.
  places.push_back(at);
  if (at.items.size() > tree.records.size()) return;
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const ItemRecord& item = menu.items[i];
    if (item.action == menutree::kActionBack || !PixelChoosing(menu, i)) continue;
    at.items.push_back(i);
    switch (KindOfAction(item.action)) {
      case PlaceKind::kMenu:
        AddPlaces(tree, RecordAt(tree, item.argument), at, places);
        break;
      case PlaceKind::kPicture:
        places.push_back(at);
        break;
      case PlaceKind::kArticle:
        // One place for each page, so an article without pages adds none.
        for (size_t page = 1, pages = tree.pages_of(item.argument); page <= pages; ++page)
          places.push_back({at.items, page});
        break;
    }
    at.items.pop_back();
  }
}

// How many places each menu leads to, itself included, counted once a menu and no higher than
// past the limit; a menu met again on its own path (which the tree's check refuses) counts as
// past it.
class PlaceCount {
 public:
  explicit PlaceCount(const PlaceTree& tree) : tree_(tree) {}

  size_t Of(const MenuRecord& menu) {
    // The menu is entered as past the limit before its items are counted. Meeting it again on its
    // own path finds that value, which ends the recursion; once counted, a menu opened from many
    // places is not walked again.
    const auto [at, first] = counts_.emplace(menu.position, kPast);
    if (!first) return at->second;
    size_t count = 1;
    for (const ItemRecord& item : menu.items) {
      switch (KindOfAction(item.action)) {
        case PlaceKind::kMenu:
          // Counting stays cheap where the places themselves multiply. If four menus each open the
          // next through two items and the last is empty, the counts from the bottom are 1, 3, 7
          // and 15, from one pass over each menu.
          count += Of(RecordAt(tree_, item.argument));
          break;
        case PlaceKind::kPicture:
          ++count;
          break;
        case PlaceKind::kArticle:
          count += tree_.pages_of(item.argument);
          break;
      }
      // Capping after each item keeps the sum from growing through many levels of menus that share
      // others.
      count = std::min(count, kPast);
    }
    if (menu.items.empty()) count = 1;
    return counts_[menu.position] = count;
  }

  // One above the limit is enough to tell a tree that is past it from one that just meets it.
  static constexpr size_t kPast = kMostPlaces + 1;

 private:
  const PlaceTree& tree_;
  std::map<uint16_t, size_t> counts_;
};

// Goes depth first, so the path kept for a target is the first one met in menu order, not
// necessarily the shortest.
void AddFirstPlaces(const PlaceTree& tree, const MenuRecord& menu, Place& at,
                    std::set<std::pair<PlaceKind, uint16_t>>& met, std::vector<Place>& places) {
  places.push_back(at);
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const ItemRecord& item = menu.items[i];
    if (item.action == menutree::kActionBack || !PixelChoosing(menu, i)) continue;
    const PlaceKind kind = KindOfAction(item.action);
    // The kind is part of the key because a menu's position and an entry's number may be equal.
    // Marking a menu before entering it also ends loops, so no depth limit is needed. Items that
    // cannot be clicked are skipped earlier, leaving their target open to a later item.
    if (!met.emplace(kind, item.argument).second) continue;
    at.items.push_back(i);
    if (kind == PlaceKind::kMenu) {
      AddFirstPlaces(tree, RecordAt(tree, item.argument), at, met, places);
    } else {
      places.push_back(at);
    }
    at.items.pop_back();
  }
}

}  // namespace

std::vector<Place> EveryPlace(const PlaceTree& tree) {
  // Counted before any list is built, since menus that share others can multiply into more places
  // than memory holds.
  if (PlaceCount(tree).Of(tree.records.front()) > kMostPlaces)
    throw PlaceError("the menus lead to more than " + std::to_string(kMostPlaces) +
                     " places, since they open one another on many paths: too many to walk");
  std::vector<Place> places;
  Place top;
  AddPlaces(tree, tree.records.front(), top, places);
  return places;
}

std::vector<Place> FirstPlaces(const PlaceTree& tree) {
  std::vector<Place> places;
  // The top menu counts as met from the start, so an item that opens it again is not followed.
  std::set<std::pair<PlaceKind, uint16_t>> met = {
      {PlaceKind::kMenu, tree.records.front().position}};
  Place top;
  AddFirstPlaces(tree, tree.records.front(), top, met, places);
  return places;
}

std::vector<ClickPoint> ClicksTo(const PlaceTree& tree, const Place& place) {
  std::vector<ClickPoint> clicks;
  WalkPlace(tree, place, [&](const MenuRecord& menu, size_t item) {
    // Throws std::bad_optional_access for a step that cannot be clicked. Places from FindPlace,
    // EveryPlace or FirstPlaces have passed PixelChoosing at each step.
    const ClickPoint pixel = PixelChoosing(menu, item).value();
    // Two driver units a pixel column of the 320x200 mode.
    clicks.push_back({2 * pixel.x, pixel.y});
  });
  // An article opens on its first page, so page 3 takes two clicks forward.
  for (size_t page = 1; page < place.page; ++page)
    clicks.push_back({kPageForwardClickX, kPageForwardClickY});
  return clicks;
}

// Also brings a follower that has ended back into use. The place must belong to the follower's
// tree.
void PlaceFollower::Reach(const Place& place) {
  place_ = place;
  ended_ = false;
}

void PlaceFollower::TakeClick(bool right, int x, int y) {
  if (ended_) return;
  switch (KindOfPlace(tree_, place_)) {
    case PlaceKind::kMenu:
      TakeMenuClick(right, x, y);
      break;
    case PlaceKind::kArticle:
      TakeReaderClick(right, x, y);
      break;
    case PlaceKind::kPicture:  // any click ends the view
      Leave();
      break;
  }
}

// Leaving the top menu ends the program's run, and later clicks are ignored. Elsewhere the last
// step is dropped and the page set back to 1, so that it does not cling to the menu.
void PlaceFollower::Leave() {
  if (place_.items.empty()) {
    ended_ = true;
    return;
  }
  place_.items.pop_back();
  place_.page = 1;
}

void PlaceFollower::TakeMenuClick(bool right, int x, int y) {
  if (right) {
    // A right click in the top menu does nothing, whereas an item with the back action there does
    // end the run.
    if (!place_.items.empty()) Leave();
    return;
  }
  const Walk walk = WalkPlace(tree_, place_, [](const MenuRecord&, size_t) {});
  // The program halves the driver's x in the 320x200 mode.
  const std::optional<size_t> item = HotspotAt(*walk.menu, x >> 1, y);
  if (!item) return;
  if (walk.menu->items[*item].action == menutree::kActionBack) {
    Leave();
    return;
  }
  place_.items.push_back(*item);
  place_.page = 1;
}

void PlaceFollower::TakeReaderClick(bool right, int x, int y) {
  if (right) return Leave();
  // A right click leaves from anywhere on the screen, so it is handled before this test of the
  // row.
  if (y < kClickBandTop) return;
  const int column = x & ~1;  // the program halves the driver's x and doubles it again
  // The tests run from the right edge leftwards, so each needs only its lower bound; their order
  // matters.
  if (column > kLastTitlePanelX) return Leave();
  if (column > kLastPageForwardX) return;
  const Walk walk = WalkPlace(tree_, place_, [](const MenuRecord&, size_t) {});
  if (column > kLastPageBackX) {
    // The page stops at the article's last, and the other branch stops at 1, so it stays within
    // the range that CheckPage accepts.
    if (place_.page < tree_.pages_of(walk.last->argument)) ++place_.page;
  } else if (place_.page > 1) {
    --place_.page;
  }
}

}  // namespace pelko::places
