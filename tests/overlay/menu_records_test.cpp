// The packed menu block read back and written again: every way a block can end inside a record
// is caught, and the built-in tree packed by the writer is the program's tree byte for byte.
#include "issue_format/menu_records.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "issue_format/built_in_issue.h"

namespace pelko::test {
namespace {

std::vector<uint8_t> RecordWithATitle() {
  return {0x0F, 5,   0, 10, 0, 20, 0, 'T', 0,  // colour, picture 5, title "T" at (10, 20)
          0xFF, 0xFF};
}

std::vector<uint8_t> RecordWithOneItem() {
  return {0x0A, 6,   0,  1, 0,   2,   0, 0,  // colour, picture 6, no title at (1, 2)
          30,   0,   40, 0, 'A', 'B', 0,     // item at (30, 40) "AB"
          2,    7,   0,                      // an article, entry 7
          0xFF, 0xFF};
}

TEST(MenuTreeRecords, ReadsRecordsAndItemsWithTheirPositions) {
  std::vector<uint8_t> block = RecordWithATitle();
  const std::vector<uint8_t> second = RecordWithOneItem();
  block.insert(block.end(), second.begin(), second.end());
  const std::vector<menutree::MenuRecord> records = menutree::ReadMenuRecords(block);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].position, 0);
  EXPECT_EQ(records[0].text_colour, 0x0F);
  EXPECT_EQ(records[0].picture, 5);
  EXPECT_EQ(records[0].title_x, 10);
  EXPECT_EQ(records[0].title_y, 20);
  EXPECT_EQ(records[0].title, "T");
  EXPECT_TRUE(records[0].items.empty());
  EXPECT_EQ(records[1].position, 11);
  EXPECT_EQ(records[1].title, "");
  ASSERT_EQ(records[1].items.size(), 1u);
  const menutree::ItemRecord& item = records[1].items[0];
  EXPECT_EQ(item.x, 30);
  EXPECT_EQ(item.y, 40);
  EXPECT_EQ(item.label, "AB");
  EXPECT_EQ(item.action, 2);
  EXPECT_EQ(item.argument, 7);
}

TEST(MenuTreeRecords, ABlockEndingInsideARecordIsMalformed) {
  const std::vector<uint8_t> record = RecordWithOneItem();
  // Cut in the header, in the title's text, in an item's label, in its argument, in the end mark.
  for (size_t length : {1u, 7u, 13u, 17u, 19u}) {
    SCOPED_TRACE("block of " + std::to_string(length) + " bytes");
    const std::vector<uint8_t> cut(record.begin(), record.begin() + length);
    EXPECT_THROW(menutree::ReadMenuRecords(cut), menutree::MalformedMenuTree);
  }
  EXPECT_NO_THROW(menutree::ReadMenuRecords(record));
}

TEST(MenuTreeRecords, ReadingThenWritingGivesBackTheBlock) {
  std::vector<uint8_t> block = RecordWithATitle();
  const std::vector<uint8_t> second = RecordWithOneItem();
  block.insert(block.end(), second.begin(), second.end());
  const std::vector<menutree::MenuRecord> records = menutree::ReadMenuRecords(block);
  EXPECT_EQ(menutree::PackMenuRecords(records), block);
  EXPECT_EQ(menutree::PackedPositions(records), (std::vector<uint16_t>{0, 11}));
}

// The bytes of the tree as the program carried it when its labels were written as escapes.
TEST(MenuTreeRecords, TheBuiltInTreeIsTheProgramsTreeByteForByte) {
  std::ifstream in(PELKO_SOURCE_DIR "/tests/overlay/fixtures/built_in_menu_tree.bin",
                   std::ios::binary);
  const std::vector<uint8_t> expected{std::istreambuf_iterator<char>(in), {}};
  ASSERT_EQ(expected.size(), 1459u);
  const std::span<const uint8_t> block = menutree::BuiltInMenuTree();
  EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.end()), expected);
  EXPECT_EQ(menutree::PackMenuRecords(menutree::ReadMenuRecords(block)), expected);
}

// The engine, the tree check, the issue file's slots and the edition all ask this one rule.
TEST(MenuTreeRecords, AnActionTheEngineDoesNotKnowOpensAnArticle) {
  using menutree::ActionKind;
  struct Case {
    uint8_t action;
    ActionKind kind;
    std::optional<EntryKind> opens;
  };
  const Case cases[] = {
      {0, ActionKind::kBack, std::nullopt},
      {1, ActionKind::kSubMenu, std::nullopt},
      {2, ActionKind::kArticle, EntryKind::kArticle},
      {3, ActionKind::kPicture, EntryKind::kPicture},
      {4, ActionKind::kArticle, EntryKind::kArticle},
      {255, ActionKind::kArticle, EntryKind::kArticle},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(menutree::KindOfAction(c.action), c.kind) << int{c.action};
    EXPECT_EQ(menutree::EntryOpenedBy(c.action), c.opens) << int{c.action};
  }
}

}  // namespace
}  // namespace pelko::test
