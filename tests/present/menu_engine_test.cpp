// The menu engine on the test issue: what a click chooses, where a right click leaves, how
// deep the menus go, and the frames each step takes (the test pictures' brightest level is 63,
// so a fade takes 64 frames).
#include <gtest/gtest.h>

#include <vector>

#include "present/menu.h"
#include "tests/present/menu_fixture.h"
#include "tests/present/menu_walk.h"

namespace pelko::test {
namespace {

constexpr uint64_t kFade = 64;
// Comes to 129 frames: 64 to fade out, 1 black and 64 to fade in.
constexpr uint64_t kToNextScreen = kFade + 1 + kFade;  // fade-out, black-out, fade-in
constexpr uint16_t kRight = emu::kMouseRight;

const menutree::ItemRecord& Back(int record) {
  return TreeItem(record, "<<");
}

// The whole input is queued before Run starts, and each mark is recorded when the program waits
// again. The last click has no mark after it, because choosing "Exit to DOS" makes RunMenu return.
// Six marks therefore give five costs.
TEST(RunMenu, GoesDownTwoLevelsAndBackWithAFullRebuildEachTime) {
  MenuFixture bench;
  bench.MarkIdle();
  bench.ClickItem(TreeItem(1, "A humor rovat"));
  bench.MarkIdle();
  bench.ClickItem(TreeItem(3, "QOFes kis történetek"));
  bench.MarkIdle();
  bench.ClickItem(Back(5));
  bench.MarkIdle();
  bench.ClickItem(Back(3));
  bench.MarkIdle();
  const menutree::ItemRecord& exit = TreeItem(1, "Exit to DOS");
  bench.Click(CentreX(exit), CentreY(exit), kRight);  // ignored in the top menu, even on a label
  bench.MarkIdle();
  bench.ClickItem(exit);
  ASSERT_TRUE(bench.Run(kTopMenuPosition));

  std::vector<uint8_t> depths, hotspots;
  for (const Idle& idle : bench.idles) {
    depths.push_back(idle.depth);
    hotspots.push_back(idle.hotspots);
    EXPECT_TRUE(idle.cursor_visible);
  }
  EXPECT_EQ(depths, (std::vector<uint8_t>{0, 1, 2, 1, 0, 0}));
  // One hotspot per item: record 1 has 4, record 3 has 6 and record 5 has 8. The counts fall back
  // to 6 and 4 on the way up, so the table is refilled for the menu on screen and not added to.
  EXPECT_EQ(hotspots, (std::vector<uint8_t>{4, 6, 8, 6, 4, 4}));
  // The final 0 is the right click on "Exit to DOS": in the top menu it neither redraws nor
  // leaves.
  EXPECT_EQ(bench.Costs(),
            (std::vector<uint64_t>{kToNextScreen, kToNextScreen, kToNextScreen, kToNextScreen, 0}));
  EXPECT_EQ(bench.m.menu.depth, 0);
  EXPECT_FALSE(bench.pc.mouse().cursor_visible());
}

TEST(RunMenu, ARightClickAnywhereLeavesASubMenu) {
  // The cast is needed because | promotes its operands to int, while a braced list in a range-for
  // must hold values of a single type.
  for (uint16_t buttons : {kRight, static_cast<uint16_t>(kRight | emu::kMouseLeft)}) {
    MenuFixture bench;
    bench.ClickItem(TreeItem(1, "A humor rovat"));
    bench.MarkIdle();
    // Pixel (0, 0) lies outside the item frames, so it is the button and not the position that
    // makes the menu leave.
    bench.Click(0, 0, buttons);
    bench.MarkIdle();
    // False is the expected result: the right click goes back to the top menu, which then waits
    // until the queue is empty. Only leaving the top menu itself would give true.
    EXPECT_FALSE(bench.Run(kTopMenuPosition));
    ASSERT_EQ(bench.idles.size(), 2u);
    EXPECT_EQ(bench.idles[0].depth, 1);
    EXPECT_EQ(bench.idles[1].depth, 0);
    EXPECT_EQ(bench.idles[1].hotspots, 4);
    EXPECT_EQ(bench.Costs(), (std::vector<uint64_t>{kToNextScreen}));
  }
}

TEST(RunMenu, AFrameLineHitsAndOnePixelOutsideMisses) {
  // The back item of record 3 is framed by columns 298-316 and rows 178-196.
  struct Case {
    int x, y;
    bool hit;
  };
  // Hits are three corners of the frame, so the border lines count as inside. The misses lie one
  // pixel beyond a side, such as column 297 against a left edge of 298, with the other coordinate
  // kept within the frame.
  const Case cases[] = {{298, 178, true},  {316, 196, true},  {298, 196, true}, {297, 185, false},
                        {317, 185, false}, {305, 177, false}, {305, 197, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    MenuFixture bench;
    // Run enters the record directly, without a click in a parent menu, so the depth is set by
    // hand to make it count as a sub-menu.
    bench.m.menu.depth = 1;
    bench.MarkIdle();
    bench.Click(c.x, c.y);
    bench.MarkIdle();
    // A hit on "<<" returns from RunMenu and gives true. After a miss the menu goes on waiting
    // until the input runs out, which gives false, and the two marks around the click must then
    // show 0 frames spent.
    EXPECT_EQ(bench.Run(TreeRecord(3).position), c.hit);
    if (!c.hit) {
      EXPECT_EQ(bench.Costs(), (std::vector<uint64_t>{0}));
    }
  }
}

TEST(RunMenu, TheReleaseDecidesWhereTheClickIs) {
  const menutree::ItemRecord& back = Back(3);
  MenuFixture bench;
  bench.m.menu.depth = 1;
  bench.MarkIdle();
  bench.Drag(CentreX(back), CentreY(back), 10, 10);  // pressed on "<<", let go outside
  bench.MarkIdle();
  bench.Drag(10, 10, CentreX(back), CentreY(back));  // and the other way round
  EXPECT_TRUE(bench.Run(TreeRecord(3).position));
  // The two marks enclose only the first drag. Its release at (10, 10) is outside the items, so
  // nothing is redrawn; the second drag ends on "<<" and returns.
  EXPECT_EQ(bench.Costs(), (std::vector<uint64_t>{0}));
}

TEST(RunMenu, TwoLabelsOnOneRowKeepAGapBetweenTheirHotspots) {
  MenuFixture bench;
  bench.m.menu.depth = 1;
  bench.MarkIdle();
  // Row 88 is inside both frames (78 to 96), but column 80 falls in the gap between them: the left
  // frame ends at 77 and the right one starts at 83.
  bench.Click(80, 88);  // between "Kis fázás" and "Pumli"
  bench.MarkIdle();
  EXPECT_FALSE(bench.Run(TreeRecord(4).position));
  const HotspotTable& table = bench.m.menu.hotspots;
  ASSERT_EQ(table.count, 9);
  struct Slot {
    int left, top, right, bottom;
  };
  // Slots follow the order of the record's items, so index 1 is the second item and index 4 the
  // fifth. The table can still be read here because it lives in the machine's state and not in
  // RunMenu's frame.
  const Slot kis_fazas = {table.left[1], table.top[1], table.right[1], table.bottom[1]};
  const Slot pumli = {table.left[4], table.top[4], table.right[4], table.bottom[4]};
  EXPECT_EQ(kis_fazas.left, 3);
  // The label starts at x 5 and has 9 characters of 8 pixels, so its frame ends at 5 + 72 = 77.
  EXPECT_EQ(kis_fazas.right, 77);
  EXPECT_EQ(pumli.left, 83);
  EXPECT_EQ(pumli.right, 125);
  EXPECT_EQ(kis_fazas.top, 78);
  EXPECT_EQ(pumli.top, 78);
  EXPECT_EQ(kis_fazas.bottom, 96);
  EXPECT_EQ(pumli.bottom, 96);
  EXPECT_EQ(bench.Costs(), (std::vector<uint64_t>{0}));
}

// Record 8 lists "<<" first where the other sub-menus list it last. Slot 0 must therefore work as
// a way out like a later slot.
TEST(RunMenu, TheBackItemInTheFirstSlotLeavesToo) {
  MenuFixture bench;
  bench.m.menu.depth = 1;
  bench.ClickItem(Back(8));
  ASSERT_TRUE(bench.Run(TreeRecord(8).position));
  const HotspotTable& table = bench.m.menu.hotspots;
  EXPECT_EQ(table.count, 8);
  EXPECT_EQ(table.action[0], kActionBack);
  EXPECT_EQ(table.left[0], 298);
  EXPECT_EQ(table.top[0], 178);
  EXPECT_EQ(table.right[0], 316);
  EXPECT_EQ(table.bottom[0], 196);
  EXPECT_EQ(bench.m.menu.depth, 0);
}

TEST(RunMenu, APictureShowsWithTheCursorHiddenAndAnyClickReturns) {
  MenuFixture bench;
  bench.m.menu.depth = 1;
  bench.MarkIdle();
  bench.ClickItem(TreeItem(2, "Anatómia - 1"));
  bench.MarkIdle();
  // If this click also reached the menu, it would leave it and the depth in idles[2] would be 0
  // instead of 1.
  bench.Click(5, 5, kRight);  // a right click only ends the view
  bench.MarkIdle();
  EXPECT_FALSE(bench.Run(TreeRecord(2).position));
  ASSERT_EQ(bench.idles.size(), 3u);
  EXPECT_FALSE(bench.idles[1].cursor_visible);
  EXPECT_TRUE(bench.idles[2].cursor_visible);
  EXPECT_EQ(bench.idles[2].depth, 1);
  EXPECT_EQ(bench.Costs(), (std::vector<uint64_t>{kToNextScreen, kToNextScreen}));
}

TEST(RunMenu, AnArticleOpensTheReaderAndTheMenuComesBack) {
  MenuFixture bench;
  bench.m.menu.depth = 1;
  bench.MarkIdle();
  bench.ClickItem(TreeItem(2, "K.V."));
  bench.MarkIdle();
  bench.Click(5, 5, kRight);  // leaves the reader
  bench.MarkIdle();
  EXPECT_FALSE(bench.Run(TreeRecord(2).position));
  ASSERT_EQ(bench.idles.size(), 3u);
  EXPECT_EQ(bench.idles[2].hotspots, 10);
  // Opening an article takes one frame more than opening a picture, 130 against 129; the way back
  // costs the same for both.
  EXPECT_EQ(bench.Costs(), (std::vector<uint64_t>{kToNextScreen + 1, kToNextScreen}));
}

}  // namespace
}  // namespace pelko::test
