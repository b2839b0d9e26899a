// The intro on the test issue: the BounceTable's path, what the bouncing title shows at a few
// start lines, the start line of every frame of the bounce, and the frames of both endings.
#include "present/intro.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "context/magazine.h"
#include "display/picture.h"
#include "display/vga_operations.h"
#include "emu/frame.h"
#include "emu/vga.h"
#include "tests/support/test_issue.h"
#include "tests/support/test_pc.h"

namespace pelko::test {
namespace {

constexpr EntryIndex kTitle = 2;
constexpr uint16_t kBytesPerLine = 80;
constexpr uint16_t kHiddenStart = 200;

TEST(BounceTable, HoldsTheStartLinesThenTheEndMark) {
  ASSERT_EQ(kBounceTable.size(), 228u);
  EXPECT_EQ(kBounceTable[227], kBounceEndMark);
  for (int i = 0; i < 227; ++i) EXPECT_LE(kBounceTable[i], 200) << i;
  EXPECT_EQ(kBounceTable[0], 200);
  EXPECT_EQ(kBounceTable[226], 0);
}

// The turning points: fall to 3, rise to 94, fall into place, then ever smaller bounces.
TEST(BounceTable, DescribesTheFallAndTheBounces) {
  std::vector<int> turns = {kBounceTable[0]};
  int direction = 0;
  for (int i = 1; i < 227; ++i) {
    const int step = kBounceTable[i] - kBounceTable[i - 1];
    if (step == 0) continue;
    const int now = step > 0 ? 1 : -1;
    if (direction != 0 && now != direction) turns.push_back(kBounceTable[i - 1]);
    direction = now;
  }
  turns.push_back(kBounceTable[226]);
  EXPECT_EQ(turns, (std::vector<int>{200, 3, 94, 0, 42, 0, 19, 0, 8, 0, 4, 0, 1, 0}));
}

// Notes the start line of every frame from the bounce's first, and keeps what some show.
class BounceRecorder : public TestPc {
 public:
  using TestPc::TestPc;

  void WaitForRetrace(emu::Pc& pc) override {
    TestPc::WaitForRetrace(pc);
    const uint16_t start = pc.vga().LatchedDisplayStart() / kBytesPerLine;
    if (!recording && start == kHiddenStart) recording = true;
    if (!recording) return;
    starts.push_back(start);
    if (start == 200 || start == 195 || start == 0)
      pc.RenderDisplay(shown[start], /*with_mouse_cursor=*/false);
    if (starts.size() == 1) planes_at_start = Planes(pc);
    if (start == 198) planes_unchanged = Planes(pc) == planes_at_start;
  }

  bool recording = false;
  std::vector<uint16_t> starts;
  std::map<uint16_t, emu::Frame> shown;  // the last frame with that start line
  std::vector<uint8_t> planes_at_start;
  bool planes_unchanged = false;

 private:
  static std::vector<uint8_t> Planes(const emu::Pc& pc) {
    std::vector<uint8_t> bytes;
    for (int plane = 0; plane < 4; ++plane) {
      for (uint32_t offset = 0; offset < 65536; ++offset) {
        bytes.push_back(pc.vga().PlaneByte(plane, static_cast<uint16_t>(offset)));
      }
    }
    return bytes;
  }
};

emu::PcConfig TestIssueConfig() {
  emu::PcConfig config;
  config.own_path = TestIssuePath().string();
  return config;
}

// Colour index i of the title as the display shows it.
uint32_t TitleColour(const Bytes& title, uint8_t index) {
  uint32_t rgb = 0;
  for (int component = 2; component >= 0; --component) {  // stored B, G, R
    rgb = rgb << 8 | emu::WidenDacLevel(title[kColourMapOffset + 3 * index + component] >> 2);
  }
  return rgb;
}

class Bounce : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    recorder = new BounceRecorder(TestIssueConfig(), /*open_overlay=*/true);
    SetVideoMode(recorder->m, emu::kMode320x200x256);  // as the shell leaves it
    const uint64_t before = recorder->pc.frame();
    Intro(recorder->m);
    frames = recorder->pc.frame() - before;
  }
  static void TearDownTestSuite() { delete recorder; }

  // Row `row` of the screen at start line `start` against row `source` of the title, or
  // colour 0 when source is past the picture.
  static testing::AssertionResult RowShows(uint16_t start, int row, int source) {
    const Bytes& title = TitleEntry();
    const emu::Frame& frame = recorder->shown.at(start);
    for (int x = 0; x < 320; ++x) {
      const uint8_t index = source < 200 ? title[kPicturePixelOffset + 320 * source + x] : 0;
      if (frame.At(x, row) != TitleColour(title, index)) {
        return testing::AssertionFailure() << "start " << start << " row " << row << " x " << x;
      }
    }
    return testing::AssertionSuccess();
  }

  static const Bytes& TitleEntry() {
    static const std::vector<Bytes> entries = MakeTestEntries();
    return entries[kTitle];
  }

  static BounceRecorder* recorder;
  static uint64_t frames;
};

BounceRecorder* Bounce::recorder = nullptr;
uint64_t Bounce::frames = 0;

TEST_F(Bounce, TakesItsFramesAndEndsInTheMenuMode) {
  EXPECT_EQ(frames, 1014u);
  EXPECT_EQ(recorder->pc.vga().mode(), emu::kMode320x200x256);
}

TEST_F(Bounce, OnlyTheDisplayStartMoves) {
  std::vector<uint16_t> expected = {kHiddenStart, kHiddenStart};  // the first frame, the upload
  for (int i = 0; kBounceTable[i] != kBounceEndMark; ++i) expected.push_back(kBounceTable[i]);
  expected.insert(expected.end(), 100, 0);
  for (uint16_t line = 0; line < 200; line += 2) expected.push_back(line);
  EXPECT_EQ(recorder->starts, expected);
  EXPECT_TRUE(recorder->planes_unchanged);
}

TEST_F(Bounce, WhatAStartLineShows) {
  for (int row = 0; row < 200; ++row) {
    ASSERT_TRUE(RowShows(200, row, 200));
    ASSERT_TRUE(RowShows(195, row, 195 + row));
    ASSERT_TRUE(RowShows(0, row, row));
  }
}

TEST(PlainIntro, FadesTheTitleInAndOut) {
  TestPc bench(TestIssueConfig(), /*open_overlay=*/true);
  bench.m.simple_intro = 1;
  SetVideoMode(bench.m, emu::kMode320x200x256);
  const uint64_t before = bench.pc.frame();
  Intro(bench.m);
  EXPECT_EQ(bench.pc.frame() - before, 833u);
  EXPECT_EQ(bench.pc.vga().mode(), emu::kMode320x200x256);
  for (uint8_t level : bench.m.palette.current) ASSERT_EQ(level, 0);
}

}  // namespace
}  // namespace pelko::test
