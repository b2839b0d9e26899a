// An issue that carries its own menu tree and farewell text: the program takes them, checks the
// tree in full before any graphics mode, and refuses a bad one with the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "context/magazine.h"
#include "issue_format/menu_records.h"
#include "issue_format/overlay_layout.h"
#include "overlay/overlay.h"
#include "tests/support/test_issue.h"
#include "tests/support/test_pc.h"

namespace pelko {
namespace {

using menutree::MenuRecord;
using test::Bytes;

using test::kFarSlotArticle;
using test::kFarSlotPicture;
using test::OwnTreeIssue;

// The smallest sound menu: one record at position 0 whose items open an article, open a picture
// and leave. Tests copy it and spoil one field, so the field they touched is the sole cause of a
// refusal.
std::vector<MenuRecord> Tree() {
  return {{0,
           15,
           kFarSlotPicture,
           8,
           5,
           "Top",
           {{20, 40, "Read", 2, kFarSlotArticle},
            {20, 60, "See", 3, kFarSlotPicture},
            {20, 170, "Exit", 0, 0}}}};
}

// Runs OpenOverlay in the constructor and keeps the bench alive, so a test can look at the
// machine's menu state afterwards as well as the console.
struct Opening {
  test::TestPc bench;
  int exit_code = -1;  // -1: OpenOverlay returned
  explicit Opening(const Bytes& file) : bench(Config(file)) {
    try {
      OpenOverlay(bench.m);
    } catch (const emu::ProgramExit& exit) {
      exit_code = exit.code;
    }
  }
  // Static because it runs in the initializer of bench, before the rest of the object exists.
  static emu::PcConfig Config(const Bytes& file) {
    emu::PcConfig config;
    config.own_path = test::WriteTempFile(file).string();
    return config;
  }
  // Drops the first console line, which names the overlay file. With no newline at all, npos + 1
  // wraps to 0 and the whole text comes back.
  std::string Damage() const {
    const std::string console = bench.console.str();
    return console.substr(console.find('\n') + 1);
  }
};

TEST(OwnTree, TheIssuesTreeAndFarewellTextReplaceTheBuiltInOnes) {
  const Bytes tree = menutree::PackMenuRecords(Tree());
  const Bytes farewell = {'B', 'y', 'e', 0x01, 0x00};
  Opening opening(OwnTreeIssue(tree, farewell));
  // Stops here on a refusal, printing its reason, since the menu fields below are only worth
  // comparing after a normal return.
  ASSERT_EQ(opening.exit_code, -1) << opening.Damage();
  EXPECT_EQ(opening.bench.m.menu.tree, tree);
  EXPECT_EQ(opening.bench.m.menu.farewell_text, farewell);
}

TEST(OwnTree, ABadTreeOrFarewellEndsTheRunWithTheReason) {
  std::vector<MenuRecord> wide = Tree();
  // Columns 300 to 319 leave 20 for the four letters of "Read". Messages count items from 1, so
  // items[0] is reported as item 1.
  wide[0].items[0].x = 300;
  std::vector<MenuRecord> missing = Tree();
  missing[0].items[0].argument = 7;  // unused in this issue
  std::vector<MenuRecord> small_picture = Tree();
  // The entry exists but holds an article, so the size check has to catch it, not the presence
  // check.
  small_picture[0].items[1].argument = kFarSlotArticle;
  const struct {
    Bytes file;
    std::string message;
  } cases[] = {
      {OwnTreeIssue(menutree::PackMenuRecords(wide)),
       "menu tree: record at 0, item 1: label runs past column 319"},
      {OwnTreeIssue(menutree::PackMenuRecords(missing)),
       "menu tree: record at 0, item 1: article entry 7 is not in the issue"},
      {OwnTreeIssue(menutree::PackMenuRecords(small_picture)),
       "menu tree: record at 0, item 2: picture entry 200 expands to " +
           std::to_string(test::MakeTestEntries()[7].size()) + " bytes, a picture has 64786"},
      {OwnTreeIssue({15, 44, 1, 8, 0, 5, 0, 'T'}),
       "menu tree: record at 0: title has no NUL inside the block"},
      {OwnTreeIssue(menutree::PackMenuRecords(Tree()), {'B', 'y', 'e'}),
       "farewell text: no NUL inside the entry"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Opening opening(c.file);
    EXPECT_EQ(opening.exit_code, 1);
    EXPECT_EQ(opening.Damage(), "Overlay hiba #2. (" + c.message + ")\n");
  }
}

TEST(OwnTree, TheProgramsOwnEntriesMustStillBeThere) {
  Bytes file = OwnTreeIssue(menutree::PackMenuRecords(Tree()));
  const size_t directory_at = file[30] | (file[31] << 8);
  // Slots are four bytes, low byte first, so slot 38 starts 152 bytes into the directory. The tree
  // never refers to entry 38, so the refusal comes from the program's own needs.
  file[directory_at + 4 * 38] = kUnusedSlotValue;  // the last intro picture
  file[directory_at + 4 * 38 + 1] = file[directory_at + 4 * 38 + 2] = 0;
  file[directory_at + 4 * 38 + 3] = 0;
  Opening opening(file);
  EXPECT_EQ(opening.exit_code, 1);
  EXPECT_EQ(opening.Damage(), "Overlay hiba #2. (entry 38: not in the issue)\n");
}

}  // namespace
}  // namespace pelko
