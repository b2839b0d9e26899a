// The built-in tree read back from its packed block: every record's fields against the issue's
// table of contents, the record positions of the sub-menu items, and the geometry of the frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "charset/code_pages.h"
#include "issue_format/built_in_issue.h"
#include "present/menu.h"

namespace pelko::test {
namespace {

// For sub-menu items the argument is the target's record number (1-8), not its position.
struct ExpectedItem {
  int x;
  int y;
  const char* label;  // UTF-8
  int action;
  int argument;
};

struct ExpectedRecord {
  int text_colour;
  int picture;
  int title_x;
  int title_y;
  const char* title;
  std::vector<ExpectedItem> items;
};

const ExpectedItem kBackItem = {300, 180, "<<", 0, 0};

const std::vector<ExpectedRecord>& ExpectedTree() {
  static const std::vector<ExpectedRecord> tree = {
      {15,
       5,
       8,
       5,
       "PELKO lemezújság (-szerűség)",
       {{96, 50, "Mi ez az egész ?", 1, 2},
        {107, 75, "A humor rovat", 1, 3},
        {116, 100, "Kiművelődés", 1, 8},
        {116, 170, "Exit to DOS", 0, 0}}},
      {15,
       25,
       96,
       5,
       "HÁT EZ MEG MI ?!",
       {{8, 145, "Anatómia - 1", 3, 34},
        {114, 145, "Anatómia - 2", 3, 32},
        {220, 145, "Anatómia - 3", 3, 33},
        {24, 75, "K.V.", 2, 26},
        {104, 75, "DoRix", 2, 28},
        {200, 75, "QOF", 2, 30},
        {272, 75, "RTQ", 2, 27},
        {114, 110, "A programról", 2, 31},
        {64, 40, "Miért pont Pelko ?", 2, 29},
        kBackItem}},
      {15,
       10,
       76,
       2,
       "Ez itten a HUMOR rovat",
       {{80, 80, "QOFes kis történetek", 1, 5},
        {76, 100, "Nyelvében él a QOFzet", 1, 4},
        {120, 120, "Régi QOFek", 1, 7},
        {128, 140, "QOFtelen", 1, 6},
        {60, 35, "Suliba járni QOF, de jó !", 2, 35},
        kBackItem}},
      {10,
       6,
       10,
       1,
       "",
       {{5, 180, "Ha halandzsa, ha nem ...", 2, 7},
        {5, 80, "Kis fázás", 2, 11},
        {5, 100, "Borland Roland", 2, 12},
        {5, 60, "Nyelvi játékok", 2, 13},
        {85, 80, "Pumli", 2, 60},
        {5, 120, "Verselés az oviban", 2, 22},
        {5, 160, "Számítógépes SUMÁKolás", 2, 23},
        {5, 140, "Képzelt verselemzés", 2, 24},
        kBackItem}},
      {15,
       58,
       80,
       2,
       "QOFes kis történetek",
       {{32, 120, "QOF, piroska", 2, 14},
        {52, 140, "Zirkó Bendegúz - a Kárpátokról", 2, 15},
        {210, 100, "Korpa", 2, 16},
        {136, 120, "Málker (visszafelé)", 2, 17},
        {88, 80, "Menza - Hands up !", 2, 18},
        {84, 160, "Furkóék két élete", 2, 19},
        {66, 100, "Vissza a múltba !", 2, 20},
        kBackItem}},
      {15,
       36,
       10,
       1,
       "",
       {{80, 135, "Lélekdrámai történet", 2, 48},
        {172, 80, "Kozmikus novella", 2, 49},
        {72, 155, "Az 'U' billentyű esete", 2, 50},
        {196, 60, "Viccecskék", 2, 51},
        {160, 100, "Közlemény / Fantasy", 2, 52},
        {208, 40, "Kékfény", 2, 53},
        {64, 175, "Durbincs Tivadar és élete", 2, 54},
        kBackItem}},
      {15,
       37,
       120,
       5,
       "Régi QOFek",
       {{112, 30, "DinoszaOROSZ", 2, 39},
        {128, 50, "Graffiti", 2, 40},
        {92, 170, "Sárga parizel ...", 2, 41},
        {124, 90, "Felvételi", 2, 42},
        {116, 110, "Jegyzőkönyv", 2, 43},
        {96, 130, "Minimál illemtan", 2, 44},
        {108, 150, "Körül mény s.", 2, 45},
        {112, 70, "Csörgőssipka", 2, 46},
        kBackItem}},
      {15,
       57,
       108,
       2,
       "Kiművelődés !",
       {kBackItem,
        {10, 40, "Zenekópia", 2, 9},
        {10, 120, "Rahifume ...", 2, 47},
        {10, 80, "SzarWars", 2, 55},
        {10, 100, "Enterprise", 2, 56},
        {10, 60, "Agy utazás", 2, 21},
        {10, 140, "Chilly stars ***", 2, 59},
        {10, 160, "Két eset lehetséges", 2, 8}}},
  };
  return tree;
}

std::string Decode(const std::string& bytes) {
  return charset::DecodeToUtf8(bytes, charset::IssueCodePage());
}

using Box = menutree::TextBox;

Box FrameOf(const menutree::ItemRecord& item) {
  return menutree::BoxOfText(item.x, item.y, item.label.size());
}

bool Overlap(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

TEST(MenuTree, EveryRecordMatchesTheTableOfContents) {
  const std::vector<menutree::MenuRecord> records = menutree::BuiltInMenuRecords();
  const std::vector<ExpectedRecord>& expected = ExpectedTree();
  ASSERT_EQ(records.size(), expected.size());
  EXPECT_EQ(records[0].position, kTopMenuPosition);
  for (size_t r = 0; r < records.size(); ++r) {
    SCOPED_TRACE("record " + std::to_string(r + 1));
    const menutree::MenuRecord& got = records[r];
    const ExpectedRecord& want = expected[r];
    EXPECT_EQ(got.text_colour, want.text_colour);
    EXPECT_EQ(got.picture, want.picture);
    EXPECT_EQ(got.title_x, want.title_x);
    EXPECT_EQ(got.title_y, want.title_y);
    EXPECT_EQ(Decode(got.title), want.title);
    ASSERT_EQ(got.items.size(), want.items.size());
    for (size_t i = 0; i < got.items.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i + 1));
      const menutree::ItemRecord& item = got.items[i];
      const ExpectedItem& want_item = want.items[i];
      EXPECT_EQ(item.x, want_item.x);
      EXPECT_EQ(item.y, want_item.y);
      EXPECT_EQ(Decode(item.label), want_item.label);
      EXPECT_EQ(item.action, want_item.action);
      const int argument = want_item.action == kActionSubMenu
                               ? records.at(want_item.argument - 1).position
                               : want_item.argument;
      EXPECT_EQ(item.argument, argument);
    }
  }
}

TEST(MenuTree, EveryArticleIsReachedOnceAndThePicturesFromRecordTwo) {
  std::multiset<int> articles;
  std::map<int, std::vector<int>> pictures_by_record;
  const std::vector<menutree::MenuRecord> records = menutree::BuiltInMenuRecords();
  for (size_t r = 0; r < records.size(); ++r) {
    for (const menutree::ItemRecord& item : records[r].items) {
      if (item.action == kActionArticle) articles.insert(item.argument);
      if (item.action == kActionPicture) pictures_by_record[r + 1].push_back(item.argument);
    }
  }
  std::multiset<int> expected;
  for (int e = 7; e <= 60; ++e) {
    const bool other = e == 10 || e == 25 || e == 32 || e == 33 || e == 34 || e == 36 || e == 37 ||
                       e == 38 || e == 57 || e == 58;
    if (!other) expected.insert(e);
  }
  EXPECT_EQ(expected.size(), 44u);
  EXPECT_EQ(articles, expected);
  EXPECT_EQ(pictures_by_record, (std::map<int, std::vector<int>>{{2, {34, 32, 33}}}));
}

TEST(MenuTree, FramesLieOnTheScreenAndNeverOverlapWithinARecord) {
  Box extremes{1000, 1000, -1, -1};
  for (const menutree::MenuRecord& record : menutree::BuiltInMenuRecords()) {
    SCOPED_TRACE("record at " + std::to_string(record.position));
    EXPECT_LE(record.title_x + 8 * static_cast<int>(record.title.size()), 320);
    EXPECT_LE(record.title_y, 184);
    EXPECT_GE(record.items.size(), 1u);
    EXPECT_LE(record.items.size(), static_cast<size_t>(kHotspotSlots));
    std::vector<Box> frames;
    for (const menutree::ItemRecord& item : record.items) {
      const Box frame = FrameOf(item);
      EXPECT_GE(frame.left, 0) << Decode(item.label);
      EXPECT_GE(frame.top, 0) << Decode(item.label);
      EXPECT_LE(frame.right, 319) << Decode(item.label);
      EXPECT_LE(frame.bottom, 199) << Decode(item.label);
      for (const Box& earlier : frames) EXPECT_FALSE(Overlap(frame, earlier)) << Decode(item.label);
      frames.push_back(frame);
      extremes.left = std::min(extremes.left, frame.left);
      extremes.top = std::min(extremes.top, frame.top);
      extremes.right = std::max(extremes.right, frame.right);
      extremes.bottom = std::max(extremes.bottom, frame.bottom);
    }
  }
  EXPECT_EQ(extremes.left, 3);
  EXPECT_EQ(extremes.top, 28);
  EXPECT_EQ(extremes.right, 316);
  EXPECT_EQ(extremes.bottom, 196);
}

}  // namespace
}  // namespace pelko::test
