// The built-in tree as the menu engine serves it: every label's frame on the screen and apart
// from the others, every item opening what its action says, every menu reached from the top and
// left again, and every entry of the issue shown somewhere. The shots pin what each menu looks
// like; these hold for any tree the program could be built with.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "charset/code_pages.h"
#include "issue_format/built_in_issue.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/overlay_layout.h"
#include "present/menu.h"

namespace pelko::test {
namespace {

using menutree::ItemRecord;
using menutree::MenuRecord;
using Box = menutree::TextBox;

constexpr int kScreenWidth = 320, kScreenHeight = 200;

const std::vector<MenuRecord>& Records() {
  return menutree::BuiltInMenuRecords();
}

std::string Name(const ItemRecord& item) {
  return charset::DecodeToUtf8(item.label, charset::IssueCodePage());
}

Box FrameOf(const ItemRecord& item) {
  return menutree::BoxOfText(item.x, item.y, item.label.size());
}

bool Inside(int x, int y, const Box& box) {
  return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
}

bool Overlap(const Box& a, const Box& b) {
  // The edges belong to the boxes, so two frames sharing a single border line already overlap.
  // Labels 20 rows apart pass: one at y 80 ends at row 96 and one at y 100 starts at row 98.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The record that starts at each position.
std::map<uint16_t, const MenuRecord*> ByPosition() {
  std::map<uint16_t, const MenuRecord*> by_position;
  for (const MenuRecord& record : Records()) by_position[record.position] = &record;
  return by_position;
}

TEST(MenuTree, EveryFrameLiesOnTheScreenAndAClickOnALabelChoosesItAlone) {
  for (const MenuRecord& record : Records()) {
    SCOPED_TRACE("record at " + std::to_string(record.position));
    EXPECT_LE(record.title_x + menutree::WidthOfText(record.title.size()), kScreenWidth);
    EXPECT_LE(record.title_y + menutree::kCellHeight, kScreenHeight);
    EXPECT_GE(record.items.size(), 1u);
    EXPECT_LE(record.items.size(), static_cast<size_t>(kHotspotSlots));
    for (size_t i = 0; i < record.items.size(); ++i) {
      const ItemRecord& item = record.items[i];
      const Box frame = FrameOf(item);
      EXPECT_TRUE(frame.left >= 0 && frame.top >= 0 && frame.right < kScreenWidth &&
                  frame.bottom < kScreenHeight)
          << Name(item);
      for (size_t j = 0; j < record.items.size(); ++j) {
        const bool chosen =
            Inside(menutree::CentreX(item), menutree::CentreY(item), FrameOf(record.items[j]));
        EXPECT_EQ(chosen, i == j) << Name(item) << " and " << Name(record.items[j]);
        if (j < i) {
          EXPECT_FALSE(Overlap(frame, FrameOf(record.items[j]))) << Name(item);
        }
      }
    }
  }
}

TEST(MenuTree, EveryActionOpensWhatItSays) {
  const std::map<uint16_t, const MenuRecord*> by_position = ByPosition();
  for (const MenuRecord& record : Records()) {
    SCOPED_TRACE("record at " + std::to_string(record.position));
    ASSERT_LT(record.picture, kIssueEntryCount);
    EXPECT_EQ(KindOfEntry(record.picture), EntryKind::kPicture);
    for (const ItemRecord& item : record.items) {
      SCOPED_TRACE(Name(item));
      switch (menutree::KindOfAction(item.action)) {
        case menutree::ActionKind::kBack:
          EXPECT_EQ(item.argument, 0);
          break;
        case menutree::ActionKind::kSubMenu:
          EXPECT_EQ(by_position.count(item.argument), 1u);
          EXPECT_NE(item.argument, kTopMenuPosition);
          break;
        case menutree::ActionKind::kArticle:
        case menutree::ActionKind::kPicture:
          EXPECT_LE(item.action, kActionPicture) << "a value the engine takes for an article";
          ASSERT_LT(item.argument, kIssueEntryCount);
          EXPECT_EQ(KindOfEntry(item.argument), menutree::EntryOpenedBy(item.action));
          break;
      }
    }
  }
}

// Each menu but the top is opened by one item of one menu, so the sub-menus form a tree with the
// top menu at its root; each has a way back (the top's leaves the program).
TEST(MenuTree, EveryMenuIsReachedFromTheTopOnceAndLeftAgain) {
  const std::map<uint16_t, const MenuRecord*> by_position = ByPosition();
  EXPECT_EQ(Records().front().position, kTopMenuPosition);
  std::map<uint16_t, int> openers;
  std::vector<uint16_t> to_visit = {kTopMenuPosition};
  std::set<uint16_t> reached;
  while (!to_visit.empty()) {
    const uint16_t position = to_visit.back();
    to_visit.pop_back();
    if (!reached.insert(position).second) continue;
    const MenuRecord& record = *by_position.at(position);
    int backs = 0;
    for (const ItemRecord& item : record.items) {
      const menutree::ActionKind kind = menutree::KindOfAction(item.action);
      backs += kind == menutree::ActionKind::kBack;
      if (kind != menutree::ActionKind::kSubMenu) continue;
      ++openers[item.argument];
      to_visit.push_back(item.argument);
    }
    EXPECT_EQ(backs, 1) << "record at " << position;
  }
  EXPECT_EQ(reached.size(), Records().size());
  for (const auto& [position, count] : openers) EXPECT_EQ(count, 1) << "record at " << position;
  EXPECT_EQ(openers.size(), Records().size() - 1);
}

// Every entry 0-60 is shown: the program's own entries whatever the menus, each other picture
// as a menu's or an item's, and each article by exactly one item.
TEST(MenuTree, EveryEntryOfTheIssueIsShownAndEveryArticleOnce) {
  std::map<int, int> opened;
  for (const MenuRecord& record : Records()) {
    ++opened[record.picture];
    for (const ItemRecord& item : record.items) {
      if (menutree::EntryOpenedBy(item.action)) ++opened[item.argument];
    }
  }
  int articles = 0;
  for (uint16_t entry = 0; entry < kIssueEntryCount; ++entry) {
    SCOPED_TRACE("entry " + std::to_string(entry));
    if (IsProgramEntry(entry)) continue;
    if (KindOfEntry(entry) == EntryKind::kArticle) {
      EXPECT_EQ(opened[entry], 1);
      ++articles;
    } else {
      EXPECT_GE(opened[entry], 1);
    }
  }
  EXPECT_EQ(articles, 44);
}

}  // namespace
}  // namespace pelko::test
