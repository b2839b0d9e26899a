// The checks of an issue's own menu tree: a sound tree and the built-in one pass; each kind of
// bad tree is refused with the reason that names the record, the item and the fault.
#include "issue_format/menu_tree_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "issue_format/built_in_issue.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/menu_records.h"
#include "issue_format/overlay_layout.h"

namespace pelko::test {
namespace {

using menutree::ItemRecord;
using menutree::MenuRecord;

// Builds small menu trees as records, packs them and compares the reason MenuTreeFault returns,
// which is empty for a sound tree. In the records a sub-menu argument is the index of its target,
// counted from 0, and Pack turns it into the byte position that the block holds. Sizes stands in
// for the issue's entry table, so these numbers matter only as keys into it. Each bad case spoils
// a fresh SoundTree before it is packed.
constexpr uint16_t kPicture = 5, kArticle = 7, kHugeArticle = 8, kSmallEntry = 9, kNone = 99;

std::optional<uint32_t> Sizes(uint16_t entry) {
  switch (entry) {
    case kPicture:
      return kPictureEntrySize;
    case kArticle:
      return 100;
    case kHugeArticle:
      // One byte more than an article may have: 65536 against 65535.
      return kBufferSize;
    case kSmallEntry:
      return 400;
    default:
      // No value means that the issue has no such entry, which is what kNone is for.
      return std::nullopt;
  }
}

// A top menu opening a second one, which has an article, a picture and its back item.
std::vector<MenuRecord> SoundTree() {
  std::vector<MenuRecord> tree(2);
  // The position field stays 0 in both records, as Pack works out the real positions itself.
  tree[0] = {0, 15, kPicture, 8, 5, "Top", {{20, 40, "Open", 1, 1}, {20, 170, "Exit", 0, 0}}};
  tree[1] = {0,
             15,
             kPicture,
             8,
             5,
             "",
             {{20, 40, "Read", 2, kArticle}, {20, 60, "See", 3, kPicture}, {300, 180, "<<", 0, 0}}};
  return tree;
}

// Packs the records with each sub-menu argument given as a record number turned into its position.
std::vector<uint8_t> Pack(std::vector<MenuRecord> tree) {
  // Positions can be taken before the arguments change, because an argument fills one word
  // whatever its value. In SoundTree the first record has 7 bytes of header, 4 of title with its
  // NUL, two items of 12 bytes and a 2-byte end mark, so the second starts at 37.
  const std::vector<uint16_t> positions = menutree::PackedPositions(tree);
  for (MenuRecord& record : tree) {
    for (ItemRecord& item : record.items) {
      // An index beyond the records is left as it is, which lets a case put a bad position such as
      // 5000 into the block.
      if (item.action == 1 && item.argument < positions.size()) {
        item.argument = positions[item.argument];
      }
    }
  }
  return menutree::PackMenuRecords(tree);
}

std::string FaultOf(const std::vector<uint8_t>& block) {
  return menutree::MenuTreeFault(block, Sizes);
}

TEST(MenuTreeCheck, ASoundTreeAndTheBuiltInTreePass) {
  EXPECT_EQ(FaultOf(Pack(SoundTree())), "");
  const auto demo_sizes = [](uint16_t entry) -> std::optional<uint32_t> {
    // Entries outside the issue must have no size here, or a menu pointing at one would pass.
    if (entry >= kIssueEntryCount) return std::nullopt;
    return KindOfEntry(entry) == EntryKind::kPicture ? kPictureEntrySize : 1000;
  };
  EXPECT_EQ(menutree::MenuTreeFault(menutree::BuiltInMenuTree(), demo_sizes), "");
}

struct BadTree {
  const char* what;
  std::function<void(std::vector<MenuRecord>&)> change;
  std::string fault;
};

TEST(MenuTreeCheck, EachBadTreeIsRefusedWithItsReason) {
  const std::vector<BadTree> cases = {
      {"no items", [](auto& t) { t[1].items.clear(); }, "record at 37: no items"},
      {"21 items", [](auto& t) { t[1].items.resize(21, t[1].items[0]); },
       "record at 37: 21 items, at most 20"},
      {"menu picture missing", [](auto& t) { t[0].picture = kNone; },
       "record at 0: picture entry 99 is not in the issue"},
      {"title too wide", [](auto& t) { t[0].title_x = 297; },
       "record at 0: title runs past column 320"},
      {"title too low", [](auto& t) { t[0].title_y = 185; }, "record at 0: title below row 184"},
      {"label too far left", [](auto& t) { t[0].items[1].x = 1; },
       "record at 0, item 2: label left of column 2"},
      {"label too high", [](auto& t) { t[0].items[1].y = 1; },
       "record at 0, item 2: label above row 2"},
      {"label too wide", [](auto& t) { t[1].items[2].x = 304; },
       "record at 37, item 3: label runs past column 319"},
      {"label too low", [](auto& t) { t[0].items[0].y = 184; },
       "record at 0, item 1: label below row 183"},
      {"sub-menu inside a record", [](auto& t) { t[0].items[0].argument = 5000; },
       "record at 0, item 1: sub-menu at 5000 is no record's start"},
      {"article missing", [](auto& t) { t[1].items[0].argument = kNone; },
       "record at 37, item 1: article entry 99 is not in the issue"},
      {"article too long", [](auto& t) { t[1].items[0].argument = kHugeArticle; },
       "record at 37, item 1: article entry 8 expands to 65536 bytes, an article has at most "
       "65535"},
      {"picture of the wrong size", [](auto& t) { t[1].items[1].argument = kSmallEntry; },
       "record at 37, item 2: picture entry 9 expands to 400 bytes, a picture has 64786"},
      {"an action the engine does not know, opening what is not there",
       [](auto& t) {
         t[1].items[1] = {t[1].items[1].x, t[1].items[1].y, "?", 9, kNone};
       },
       "record at 37, item 2: article entry 99 is not in the issue"},
      {"a cycle",
       [](auto& t) {
         t[1].items[2] = {300, 180, "<<", 1, 0};
       },
       "record at 37, item 3: sub-menu at 0 is already open above it"},
  };
  for (const BadTree& bad : cases) {
    SCOPED_TRACE(bad.what);
    std::vector<MenuRecord> tree = SoundTree();
    bad.change(tree);
    EXPECT_EQ(FaultOf(Pack(tree)), bad.fault);
  }
}

TEST(MenuTreeCheck, ABlockCutShortOrWithBytesBehindItIsRefused) {
  const std::vector<uint8_t> block = Pack(SoundTree());
  const auto cut = [&](size_t size) {
    return std::vector<uint8_t>(block.begin(), block.begin() + size);
  };
  EXPECT_EQ(FaultOf({}), "no records");
  // The cuts follow the first record's layout. The title's NUL is byte 10, so 9 bytes end inside
  // the title; the first label starts at 15, so 16 bytes hold one letter of it; 21 bytes stop just
  // before the argument, and 36 split the end mark.
  EXPECT_EQ(FaultOf(cut(9)), "record at 0: title has no NUL inside the block");
  EXPECT_EQ(FaultOf(cut(16)), "record at 0, item 1: label has no NUL inside the block");
  EXPECT_EQ(FaultOf(cut(21)), "record at 0, item 1: runs past the end of the block");
  EXPECT_EQ(FaultOf(cut(36)), "record at 0: no end mark inside the block");
  std::vector<uint8_t> trailing = block;
  trailing.insert(trailing.end(), {1, 2, 3});
  EXPECT_EQ(FaultOf(trailing), "3 bytes after the last record");
}

TEST(MenuTreeCheck, SixteenMenusMayBeOpenAtOnceButNotSeventeen) {
  const auto chain = [](int menus) {
    std::vector<MenuRecord> tree(menus, SoundTree()[1]);
    // The first item of each menu opens the next one. The last menu keeps its article there, so
    // the chain ends soundly.
    for (int i = 0; i + 1 < menus; ++i) tree[i].items[0] = {20, 40, "On", 1, uint16_t(i + 1)};
    return Pack(tree);
  };
  EXPECT_EQ(FaultOf(chain(menutree::kDeepestMenuPath)), "");
  const std::vector<uint8_t> deep = chain(menutree::kDeepestMenuPath + 1);
  const std::string fault = FaultOf(deep);
  // The reason begins with a record position that depends on the chain's length, so only the rest
  // is looked for.
  EXPECT_NE(fault.find("item 1: sub-menu would be menu 17 open at once, at most 16"),
            std::string::npos)
      << fault;
}

// Menus in layers, each menu opening every menu of the next layer, the last layer only going back:
// a tree of few bytes with width to the power of depth paths through it.
std::vector<MenuRecord> LayeredTree(int layers, int width) {
  std::vector<MenuRecord> tree(1 + (layers - 1) * width, SoundTree()[1]);
  for (int menu = 0; menu < int(tree.size()); ++menu) {
    const int layer = menu == 0 ? 0 : 1 + (menu - 1) / width;
    if (layer + 1 == layers) continue;
    tree[menu].items.assign(width, {20, 40, "On", 1, 0});
    for (int i = 0; i < width; ++i) tree[menu].items[i].argument = uint16_t(1 + layer * width + i);
  }
  return tree;
}

// Every menu of a layer opens the same next one: 16 menus of 20 items, 20^15 paths.
std::vector<MenuRecord> ChainOfWideMenus() {
  std::vector<MenuRecord> tree(menutree::kDeepestMenuPath, SoundTree()[1]);
  for (size_t menu = 0; menu + 1 < tree.size(); ++menu) {
    tree[menu].items.assign(menutree::kHotspotSlots, {20, 40, "On", 1, uint16_t(menu + 1)});
  }
  return tree;
}

TEST(MenuTreeCheck, ATreeWithMorePathsThanCanBeWalkedIsCheckedMenuByMenu) {
  // Each would take longer than the universe has been around if every path were walked.
  EXPECT_EQ(FaultOf(Pack(ChainOfWideMenus())), "");
  const std::vector<MenuRecord> layered = LayeredTree(menutree::kDeepestMenuPath, 13);
  ASSERT_GE(layered.size(), 196u);
  EXPECT_EQ(FaultOf(Pack(layered)), "");
  // One layer more: the first path that walking in item order meets is the one reported.
  const std::vector<uint8_t> deep = Pack(LayeredTree(menutree::kDeepestMenuPath + 1, 13));
  EXPECT_EQ(FaultOf(deep), menutree::PlaceInTree(menutree::ReadMenuRecords(deep)[183].position, 1) +
                               ": sub-menu would be menu 17 open at once, at most 16");
}

// The check walking every path from the top in item order, as a plain reference: the first
// sub-menu already open above, or the first one that would be menu 17.
std::string FirstPathFault(const std::vector<MenuRecord>& tree, std::vector<size_t>& open) {
  const MenuRecord& menu = tree[open.back()];
  for (size_t i = 0; i < menu.items.size(); ++i) {
    if (menu.items[i].action != 1) continue;
    const size_t target = menu.items[i].argument;
    const std::string place = menutree::PlaceInTree(menu.position, i + 1) + ": ";
    if (std::find(open.begin(), open.end(), target) != open.end()) {
      return place + "sub-menu at " + std::to_string(tree[target].position) +
             " is already open above it";
    }
    if (open.size() == menutree::kDeepestMenuPath) {
      return place + "sub-menu would be menu 17 open at once, at most 16";
    }
    open.push_back(target);
    std::string fault = FirstPathFault(tree, open);
    open.pop_back();
    if (!fault.empty()) return fault;
  }
  return {};
}

TEST(MenuTreeCheck, TheFaultFoundIsTheFirstThatWalkingEveryPathMeets) {
  // Small random trees, mostly opening menus a little further on (long paths, menus met again
  // at other depths) and now and then one before (cycles).
  std::mt19937 random(30);
  for (int round = 0; round < 300; ++round) {
    std::vector<MenuRecord> tree(20 + random() % 6, SoundTree()[1]);
    for (size_t menu = 0; menu < tree.size(); ++menu) {
      tree[menu].items.resize(1 + random() % 4, SoundTree()[1].items[0]);
      for (ItemRecord& item : tree[menu].items) {
        const size_t target = random() % 40 == 0 ? random() % tree.size() : menu + 1 + random() % 3;
        if (target < tree.size()) item = {20, 40, "On", 1, uint16_t(target)};
      }
    }
    const std::vector<uint8_t> block = Pack(tree);
    std::vector<MenuRecord> read = menutree::ReadMenuRecords(block);
    for (size_t menu = 0; menu < tree.size(); ++menu) read[menu].items = tree[menu].items;
    std::vector<size_t> open = {0};
    SCOPED_TRACE(round);
    ASSERT_EQ(FaultOf(block), FirstPathFault(read, open));
  }
}

TEST(MenuTreeCheck, AFarewellTextEndsInsideItsEntryAndFitsTheTextScreen) {
  const auto fault = [](std::string text) {
    return menutree::FarewellTextFault(
        {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  };
  EXPECT_EQ(menutree::FarewellTextFault(kFarewellText), "");
  // The NUL is appended by hand because size() does not count a string's own terminator; without
  // it the text has no end inside the span, as the next case shows.
  EXPECT_EQ(fault(std::string("Bye") + '\0'), "");
  EXPECT_EQ(fault("Bye"), "no NUL inside the entry");
  EXPECT_EQ(fault(std::string(81, 'x') + '\0'), "row 0 longer than 80 characters");
  EXPECT_EQ(fault(std::string(25, '\x01') + '\0'), "more than 25 rows");
}

}  // namespace
}  // namespace pelko::test
