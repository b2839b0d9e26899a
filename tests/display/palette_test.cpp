// The palette upload and the fades: how many frames each takes and what each frame shows.
#include "display/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "display/vga_operations.h"
#include "tests/display/frame_log.h"

namespace pelko {
namespace {

// Runs the palette operations on a test PC and checks them by three traces: the frames that pass,
// the DAC levels shown in each frame, and the palettes and load buffer left in memory. FramesOf
// measures duration from the PC's frame counter, while the bench's Record collects one palette per
// frame. Each test sets the current or target palette first, since the fades take their length
// from its brightest level.
constexpr int kRed = 0;
constexpr int kGreen = 1;

uint8_t Level(const Palette& p, int entry, int component) {
  return p[entry * 3 + component];
}

class PaletteTest : public ::testing::Test {
 protected:
  // The program's load buffer is pointed at the fixture's own vector, so a test can read what a
  // fade wrote there. The 0xAA filling lies above the highest level, 63, and so marks bytes that
  // were not written.
  PaletteTest() : load_buffer_(kBufferSize, kUntouched) { bench_.m.load_buffer = load_buffer_; }

  // Frames that the operation took.
  template <typename Operation>
  uint64_t FramesOf(Operation operation) {
    const uint64_t start = bench_.pc.frame();
    operation();
    return bench_.pc.frame() - start;
  }

  static constexpr uint8_t kUntouched = 0xAA;
  test::FrameLog bench_;
  // Refers into bench_, so it must be declared after it.
  Magazine& m = bench_.m;
  std::vector<uint8_t> load_buffer_;
  emu::Pc& pc() { return bench_.pc; }
};

TEST_F(PaletteTest, FadeOutTakesOneFrameMoreThanTheBrightestLevel) {
  struct Case {
    const char* name;
    int entry;
    uint8_t level;
    uint64_t frames;
  };
  const Case cases[] = {
      {"all black", 0, 0, 1},
      {"one dim component", 3, 1, 2},
      {"full brightness in the last entry", 255, 63, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.palette.current.fill(0);
    // Component 2 of entry 255 is the palette's last byte, so that case also shows that the search
    // for the brightest level reaches the end.
    m.palette.current[c.entry * 3 + 2] = c.level;
    EXPECT_EQ(FramesOf([&] { FadeOut(m); }), c.frames);
    EXPECT_TRUE(std::all_of(m.palette.current.begin(), m.palette.current.end(),
                            [](uint8_t level) { return level == 0; }));
    EXPECT_EQ(bench_.Dac(), Palette{});
  }
}

TEST_F(PaletteTest, FadeOutLowersEveryComponentOneLevelAFrame) {
  m.palette.current.fill(0);
  m.palette.current[kRed] = 40;
  m.palette.current[kGreen] = 10;
  const std::vector<Palette> shown = bench_.Record([&] { FadeOut(m); });
  // Level 40 takes 41 frames. Frame k shows the start level less k + 1, not below 0: red is 30 in
  // frame 9, reaches 0 in frame 39, and frame 40 is black once more.
  ASSERT_EQ(shown.size(), 41u);
  EXPECT_EQ(Level(shown[0], 0, kRed), 39);
  EXPECT_EQ(Level(shown[0], 0, kGreen), 9);
  EXPECT_EQ(Level(shown[9], 0, kRed), 30);
  EXPECT_EQ(Level(shown[9], 0, kGreen), 0);
  EXPECT_EQ(Level(shown[39], 0, kRed), 0);
  EXPECT_EQ(shown[40], Palette{});
}

TEST_F(PaletteTest, FadeInRisesFromBlackToTheTarget) {
  m.palette.target.fill(0);
  m.palette.target[kRed] = 5;
  m.palette.target[kGreen] = 2;
  m.palette.target[255 * 3] = 3;
  const std::vector<Palette> shown = bench_.Record([&] { FadeIn(m); });
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown.front(), Palette{});
  // With a brightest target of 5, frame k shows each target less 5 - k, not below 0. In frame 3
  // that takes off 2: red 5 gives 3, green 2 gives 0, and entry 255's 3 gives 1.
  EXPECT_EQ(Level(shown[3], 0, kRed), 3);
  EXPECT_EQ(Level(shown[3], 0, kGreen), 0);
  EXPECT_EQ(Level(shown[3], 255, kRed), 1);
  EXPECT_EQ(shown.back(), m.palette.target);
  EXPECT_EQ(m.palette.current, m.palette.target);
}

TEST_F(PaletteTest, FadeInToBlackShowsOneBlackFrame) {
  m.palette.target.fill(0);
  // A fade in starts from black whatever the current palette holds, so these levels must not show
  // up in the recorded frame.
  m.palette.current.fill(20);
  const std::vector<Palette> shown = bench_.Record([&] { FadeIn(m); });
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], Palette{});
  EXPECT_EQ(m.palette.current, Palette{});
}

TEST_F(PaletteTest, FadeInLeavesItsRampInTheLoadBuffer) {
  for (int i = 0; i < kPaletteBytes; ++i) m.palette.target[i] = static_cast<uint8_t>(i % 4);
  FadeIn(m);
  const int frames = 4;  // brightest level 3
  for (int k = 0; k < frames; ++k) {
    for (int i = 0; i < kPaletteBytes; ++i) {
      // The ramp is stored with the target first and black last, the reverse of the order in which
      // it is shown: a target level of 3 is stored as 3, 2, 1, 0.
      ASSERT_EQ(load_buffer_[k * kPaletteBytes + i], std::max(i % 4 - k, 0))
          << "frame " << k << ", byte " << i;
    }
  }
  EXPECT_EQ(load_buffer_[frames * kPaletteBytes], kUntouched);
}

TEST_F(PaletteTest, ShortUploadCountShowsOnlyTheFirstSixteenEntries) {
  const std::vector<uint8_t> grey(3, 30);
  DacWrite(m, 100, grey);  // an entry the reader's screen does not use
  m.palette.upload_count = kReaderUploadCount;
  m.palette.current.fill(0);
  m.palette.current[15 * 3] = 20;
  m.palette.current[100 * 3] = 50;  // never shown, yet it sets the length of the fade

  // Entry 100's level of 50 gives 51 frames, although the brightest uploaded level is only 20. Its
  // DAC entry keeps the 30 written above, because the upload stops before it.
  EXPECT_EQ(FramesOf([&] { FadeOut(m); }), 51u);
  EXPECT_EQ(m.palette.current, Palette{});
  EXPECT_EQ(pc().vga().DacLevel(15, kRed), 0);
  EXPECT_EQ(pc().vga().DacLevel(100, kRed), 30);
}

TEST_F(PaletteTest, BlackOutClearsOnlyTheUploadedEntries) {
  for (uint16_t count : {kReaderUploadCount, kFullUploadCount}) {
    SCOPED_TRACE(count);
    m.palette.upload_count = count;
    m.palette.current.fill(33);
    EXPECT_EQ(FramesOf([&] { BlackOut(m); }), 1u);
    for (int i = 0; i < kPaletteBytes; ++i) {
      // The upload count is in bytes, three to an entry, and bytes from the count onwards keep
      // their old level.
      ASSERT_EQ(m.palette.current[i], i < count ? 0 : 33) << "byte " << i;
    }
    EXPECT_EQ(pc().vga().DacLevel(15, 2), 0);
  }
}

// The host begins a retrace that the program has not polled yet: the upload goes into it.
TEST_F(PaletteTest, ARetraceInProgressServesAtOnceAndTheNextCallWaitsAFrame) {
  pc().BeginRetrace();
  // Read after the retrace has begun, so an unchanged number after the upload proves that it
  // waited for no further frame. The upload also uses the retrace up, which is why the second one
  // takes a frame more.
  const uint64_t in_retrace = pc().frame();
  m.palette.current.fill(12);
  UploadPalette(m);
  EXPECT_EQ(pc().frame(), in_retrace);
  EXPECT_EQ(pc().vga().DacLevel(200, 1), 12);
  EXPECT_FALSE(pc().in_retrace());
  UploadPalette(m);
  EXPECT_EQ(pc().frame(), in_retrace + 1);

  pc().BeginRetrace();
  WaitFrames(m, 1);
  EXPECT_EQ(pc().frame(), in_retrace + 2);
  EXPECT_FALSE(pc().in_retrace());
}

TEST_F(PaletteTest, WaitFramesWaitsThatManyRetraces) {
  for (uint16_t count : {1, 2, 200}) {
    EXPECT_EQ(FramesOf([&] { WaitFrames(m, count); }), count);
    EXPECT_FALSE(pc().in_retrace());
  }
}

}  // namespace
}  // namespace pelko
