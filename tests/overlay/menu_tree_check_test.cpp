// The checks of an issue's own menu tree: a sound tree and the built-in one pass; each kind of
// bad tree is refused with the reason that names the record, the item and the fault.
#include "overlay/format/menu_tree_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "overlay/format/built_in_issue.h"
#include "overlay/format/entry_kinds.h"
#include "overlay/format/menu_records.h"
#include "overlay/format/overlay_layout.h"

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
  // The column cases sit just past their limits, with 8 pixels to a character: "Top" at 297 ends
  // at 321, and "<<" at 304 ends at 320.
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
      {"a cycle",
       [](auto& t) {
         // Argument 0 is the top menu's index; it is open whenever this record is reached, so the
         // item closes a loop.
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
