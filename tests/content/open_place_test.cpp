// Every place of the demo and the English issue opened by its path, against the same place
// reached by clicking: one clicked walk takes a shot at each place, then each place is opened
// by the clicks that its path gives and must show that very screen, and going back from it
// (the right button) must show the screen that clicking back shows.
#include "app/open_place.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emu/frame.h"
#include "emu/headless/headless.h"
#include "emu/mouse_driver.h"
#include "issue_format/issue_places.h"
#include "issue_format/overlay_layout.h"
#include "tests/content/demo_issue.h"
#include "tests/content/tree_records.h"
#include "tests/support/headless_run.h"
#include "tools/issue/file/bound_file.h"

namespace pelko::test {
namespace {

using places::Place;

constexpr int kLinesPerPage = 27;
constexpr int kBarY = 456, kPageForwardX = 100;  // driver units on the reader's bar
constexpr const char* kRightClick = "click 320 100 right\n";
constexpr const char* kAnyClick = "click 320 100\n";

// The walk's own count of pages: 27 CR LF line ends fill a page.
size_t PagesOf(const issue::ReadIssue& issue, uint16_t entry) {
  const issue::Bytes& text = issue.InSlot(entry)->expanded;
  size_t line_ends = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) line_ends += text[i] == '\r' && text[i + 1] == '\n';
  return line_ends / kLinesPerPage + 1;
}

std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string ClickOn(const menutree::ItemRecord& item) {
  return Click(2 * menutree::CentreX(item), menutree::CentreY(item));
}

std::string ShotName(const Place& place) {
  std::string name = "at";
  for (const size_t item : place.items) name += "_" + std::to_string(item);
  return name + "_p" + std::to_string(place.page);
}

// A reader's walk through every place, a shot at each: each menu on arrival, then each of its
// items (a sub-menu walked and left by the right button, an article paged to its end, a
// picture), in the menus' item order.
class ClickedWalk {
 public:
  ClickedWalk(const issue::ReadIssue& issue, const std::vector<menutree::MenuRecord>& menus)
      : issue_(issue), menus_(menus) {}

  std::string Script() {
    Place top;
    Visit(menus_.front(), top);
    return script_;
  }
  const std::vector<Place>& places() const { return places_; }

 private:
  void Shoot(const Place& place) {
    places_.push_back(place);
    script_ += "idle\nshot " + ShotName(place) + "\n";
  }

  void Visit(const menutree::MenuRecord& menu, Place& at) {
    Shoot(at);
    for (size_t i = 0; i < menu.items.size(); ++i) {
      const menutree::ItemRecord& item = menu.items[i];
      if (item.action == menutree::kActionBack) continue;
      at.items.push_back(i);
      script_ += ClickOn(item);
      if (item.action == menutree::kActionSubMenu) {
        Visit(MenuAt(menus_, item.argument), at);
        script_ += kRightClick;
      } else if (item.action == menutree::kActionPicture) {
        Shoot(at);
        script_ += kAnyClick;
      } else {
        const size_t pages = PagesOf(issue_, item.argument);
        for (size_t page = 1; page <= pages; ++page) {
          if (page > 1) script_ += Click(kPageForwardX, kBarY);
          Shoot({at.items, page});
        }
        script_ += kRightClick;
      }
      at.items.pop_back();
    }
  }

  const issue::ReadIssue& issue_;
  const std::vector<menutree::MenuRecord>& menus_;
  std::string script_;
  std::vector<Place> places_;
};

// Where going back from a place leads: the menu it is in (the top menu stays).
Place Parent(const Place& place) {
  Place parent{place.items, 1};
  if (!parent.items.empty()) parent.items.pop_back();
  return parent;
}

void Follow(places::PlaceFollower& follower, const emu::SeenClick& click) {
  follower.TakeClick(click.buttons & emu::kMouseRight, click.x, click.y);
}

void ExpectEveryPlaceOpensAsClicked(const std::filesystem::path& path,
                                    const issue::ReadIssue& issue) {
  const places::PlaceTree tree = places::ReadPlaceTree(issue::ReadIssueBytes(path));
  emu::PcConfig config;
  config.own_path = path.string();
  config.command_tail = "/A";
  ClickedWalk walk(issue, tree.records);
  const HeadlessResult clicked = RunHeadless(config, walk.Script());
  ASSERT_EQ(clicked.exit_status, emu::kHeadlessInputExhausted) << clicked.errors;
  // The paths name exactly the places a reader reaches.
  ASSERT_EQ(places::EveryPlace(tree), walk.places());

  const auto shot_of = [&clicked](const Place& place) {
    return ReadPng(clicked.shots / (ShotName(place) + ".png"));
  };
  for (const Place& place : walk.places()) {
    const std::string label_path = places::LabelPath(tree, place);
    SCOPED_TRACE("--open \"" + label_path + "\"");
    ASSERT_EQ(places::FindPlace(tree, label_path), place);
    ASSERT_EQ(places::FindPlace(tree, places::NumberPath(place)), place);
    const std::string back =
        places::KindOfPlace(tree, place) == places::PlaceKind::kPicture ? kAnyClick : kRightClick;
    const HeadlessResult opened = RunHeadless(config, "shot here\n" + back + "idle\nshot back\n",
                                              false, app::OpeningOf(places::ClicksTo(tree, place)));
    ASSERT_EQ(opened.exit_status, emu::kHeadlessInputExhausted) << opened.errors;
    EXPECT_EQ(ReadPng(opened.shots / "here.png").pixels, shot_of(place).pixels);
    EXPECT_EQ(ReadPng(opened.shots / "back.png").pixels, shot_of(Parent(place)).pixels);
    // A host that follows the clicks the program took knows where it is: back at the parent.
    places::PlaceFollower follower(tree);
    ASSERT_GE(opened.seen_clicks.size(), 1u);
    for (size_t i = 0; i + 1 < opened.seen_clicks.size(); ++i)
      Follow(follower, opened.seen_clicks[i]);
    EXPECT_EQ(follower.place(), place);
    Follow(follower, opened.seen_clicks.back());
    EXPECT_EQ(follower.place(), Parent(place));
  }
}

TEST(OpenPlace, EveryPlaceOfTheDemoIssueOpensAsClicked) {
  ExpectEveryPlaceOpensAsClicked(DemoIssuePath(), DemoIssue());
}

TEST(OpenPlace, EveryPlaceOfTheEnglishIssueOpensAsClicked) {
  ExpectEveryPlaceOpensAsClicked(EnglishIssuePath(), EnglishIssue());
}

}  // namespace
}  // namespace pelko::test
