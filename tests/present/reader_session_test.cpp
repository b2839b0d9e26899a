// A whole reader session on a test issue: the opening screen, the clicks on the ButtonBar and
// the right button, the leave, and the frames that each of them takes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/picture.h"
#include "display/vga_operations.h"
#include "emu/vga.h"
#include "input/mouse.h"
#include "present/reader.h"
#include "reader_screen.h"
#include "tests/support/test_issue.h"
#include "tests/support/test_pc.h"

namespace pelko::test {
namespace {

// The entry whose bytes the constructor replaces with the test's article, and the one that Run
// opens.
constexpr EntryIndex kArticle = 7;
constexpr int kFadeFrames = 64;                      // the test pictures' brightest level is 63
constexpr int kOpeningFrames = 1 + 1 + kFadeFrames;  // two blackouts and the fade-in

std::string Lines(int count, char glyph) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(1, glyph) + "\r\n";
  return text;
}

// Each line is three bytes and a page holds 27 lines, so the pages start at bytes 0, 81 and 162,
// and the last page has six lines.
const std::string kThreePages = Lines(27, 'A') + Lines(27, 'B') + Lines(6, 'C');

// Runs the reader against a queue of mouse actions. Clicks and looks must be queued before Run,
// because ArticleReader returns only when it is left; if the queue runs dry first, NoMoreInput
// ends the run.
class ReaderSession {
 public:
  explicit ReaderSession(const std::string& article) : entries_(MakeTestEntries()) {
    // The article has to be in place before BuildIssueFile, since the reader loads it from the
    // written file and not from this vector.
    entries_[kArticle] = Bytes(article.begin(), article.end());
    emu::PcConfig config;
    config.own_path = WriteTempFile(BuildIssueFile(entries_), "reader.exe").string();
    bench_ = std::make_unique<TestPc>(config, /*open_overlay=*/true);
    Magazine& m = bench_->m;
    // With the probe font, CellShows can tell which glyph a cell holds.
    m.draw.font = MakeProbeFont();
    SetVideoMode(m, emu::kMode320x200x256);
    ResetMouse(m);
  }

  // True when the reader left by itself; false when it asked for a click that was not queued.
  bool Run() {
    // Taken here so that frames spent on the set-up in the constructor don't count.
    start_frame_ = bench_->pc.frame();
    try {
      ArticleReader(bench_->m, kArticle);
      return true;
    } catch (const NoMoreInput&) {
      return false;
    }
  }

  void Click(int x, int y, uint16_t buttons = emu::kMouseLeft) {
    bench_->QueueClick(x, y, buttons);
  }
  // The look waits in the same queue as the clicks, so it sees the screen as the clicks queued
  // before it left it. The queued function keeps the session's address: don't move the session
  // once something is queued.
  void Observe(std::function<void(TestPc&)> look) {
    bench_->QueueMouse([this, look](emu::MouseDriver&) { look(*bench_); });
  }

  // Frames since the reader was opened.
  uint64_t Frames() const { return bench_->pc.frame() - start_frame_; }
  TestPc& bench() { return *bench_; }
  const Bytes& bar() const { return entries_[kButtonBarEntry]; }

 private:
  std::vector<Bytes> entries_;
  std::unique_ptr<TestPc> bench_;
  uint64_t start_frame_ = 0;
};

TEST(ReaderSession, OpeningShowsTheBarAndPageOneAfterTheFadeIn) {
  ReaderSession session("A\r\n");
  // The checks sit in a queued function, so without this flag the test would pass even if the
  // reader never got to them.
  bool looked = false;
  session.Observe([&](TestPc& b) {
    looked = true;
    EXPECT_EQ(session.Frames(), static_cast<uint64_t>(kOpeningFrames));
    EXPECT_EQ(b.pc.vga().mode(), emu::kMode640x480x16);
    // 16 colours of three components each; after the leave it is 256 x 3 = 768.
    EXPECT_EQ(b.m.palette.upload_count, 48);
    EXPECT_TRUE(b.pc.mouse().cursor_visible());
    EXPECT_EQ(b.m.reader.end_of_text, 1);
    // The history's bottom entry stands behind the fade-in's ramp.
    EXPECT_EQ(b.m.load_buffer[0] | b.m.load_buffer[1] << 8, 0);
    const Bytes& bar = session.bar();
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 640; ++x) {
        // Four planes hold four bits per pixel, so just the low half of the picture byte can show.
        ASSERT_EQ(PixelColour(b.pc, x, 432 + y), bar[kPicturePixelOffset + 640 * y + x] & 0x0F)
            << x << "," << y;
      }
    }
    for (int entry = 0; entry < 16; ++entry) {
      for (int component = 0; component < 3; ++component) {
        // The colour map is stored B, G, R and the DAC counts R, G, B, hence the 2 - component:
        // red of entry 1 is at 3 + 2 = 5. The shift takes eight-bit levels down to the DAC's six
        // bits.
        EXPECT_EQ(b.pc.vga().DacLevel(entry, component),
                  bar[kColourMapOffset + 3 * entry + 2 - component] >> 2);
      }
    }
    // The buffer was cleared before the load: nothing of the bar follows the text.
    EXPECT_TRUE(CellShows(b.pc, 0, 0, 'A', 7));
    // Byte column 0 of these lines holds the glyph, so the blank part starts at column 1.
    for (int line = 0; line < 16; ++line) EXPECT_TRUE(Blank(b.pc, 80 * line + 1, 80 * line + 80));
    EXPECT_TRUE(Blank(b.pc, 80 * 16, 80 * 432));
  });
  session.Click(600, 100, emu::kMouseRight);
  EXPECT_TRUE(session.Run());
  EXPECT_TRUE(looked);
}

TEST(ReaderSession, LeavingFadesOutToTheMenuMode) {
  ReaderSession session(kThreePages);
  uint64_t before_leave = 0;
  // Queued right before the leaving click, so the difference taken below is the cost of the leave
  // alone.
  session.Observe([&](TestPc&) { before_leave = session.Frames(); });
  session.Click(320, 240, emu::kMouseRight);
  ASSERT_TRUE(session.Run());
  const TestPc& b = session.bench();
  EXPECT_EQ(session.Frames() - before_leave, static_cast<uint64_t>(kFadeFrames));
  EXPECT_EQ(b.pc.vga().mode(), emu::kMode320x200x256);
  EXPECT_EQ(b.m.palette.upload_count, 768);
  EXPECT_FALSE(b.pc.mouse().cursor_visible());
  for (uint8_t level : b.m.palette.current) ASSERT_EQ(level, 0);
}

struct ClickCase {
  int x;
  int y;
  uint16_t buttons;
  bool leaves;
  uint16_t history_top;  // after a page-forward to page 2 and this click
};

TEST(ReaderSession, ClicksOnTheBar) {
  const uint16_t kLeft = emu::kMouseLeft;
  const uint16_t kRight = emu::kMouseRight;
  // The first click of each run has turned to page 2, so 0 means back, 2 forward and 1 no turn. On
  // the bar, x up to 65 pages back, 66 to 139 forward, 140 to 571 does nothing and 572 onward
  // leaves. Clicks at y 433 are ignored although the bar is drawn from 432. The right button
  // leaves wherever it is pressed, also together with the left.
  const ClickCase cases[] = {
      {65, 434, kLeft, false, 0},          {66, 434, kLeft, false, 2},
      {139, 479, kLeft, false, 2},         {140, 434, kLeft, false, 1},
      {571, 450, kLeft, false, 1},         {572, 434, kLeft, true, 1},
      {639, 479, kLeft, true, 1},          {0, 433, kLeft, false, 1},
      {100, 433, kLeft, false, 1},         {639, 433, kLeft, false, 1},
      {320, 100, kRight, true, 1},         {100, 450, kRight, true, 1},
      {100, 100, kLeft | kRight, true, 1}, {100, 450, emu::kMouseMiddle, false, 1},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " buttons " << c.buttons);
    // A new session for each case, so that no page or queued click carries over.
    ReaderSession session(kThreePages);
    session.Click(100, 450);
    session.Click(c.x, c.y, c.buttons);
    // A click that doesn't leave lets the queue run out, which makes Run return false.
    EXPECT_EQ(session.Run(), c.leaves);
    EXPECT_EQ(session.bench().m.reader.history_top, c.history_top);
  }
}

// The press is over page-forward and the release over the exit. Were the place taken at the press,
// the reader would turn the page, history_top would be 1 and Run would return false.
TEST(ReaderSession, ThePressDecidesTheButtonsAndTheReleaseThePlace) {
  ReaderSession session(kThreePages);
  session.bench().QueueMouse([](emu::MouseDriver& d) { d.HostMove(100, 450); });
  session.bench().QueueMouse([](emu::MouseDriver& d) { d.HostSetButtons(emu::kMouseLeft); });
  session.bench().QueueMouse([](emu::MouseDriver& d) { d.HostMove(600, 450); });
  session.bench().QueueMouse([](emu::MouseDriver& d) { d.HostSetButtons(0); });
  EXPECT_TRUE(session.Run());
  EXPECT_EQ(session.bench().m.reader.history_top, 0);
}

TEST(ReaderSession, AnEmptyTextHasOneBlankPage) {
  ReaderSession session("");
  // Neither click may turn a page: the text already ends on this page, and the history has nothing
  // before it.
  session.Click(100, 450);
  session.Click(30, 450);
  session.Observe([](TestPc& b) { EXPECT_TRUE(Blank(b.pc, 0, 80 * 432)); });
  session.Click(600, 450);
  EXPECT_TRUE(session.Run());
  EXPECT_EQ(session.bench().m.reader.history_top, 0);
  EXPECT_EQ(session.bench().m.reader.page_start, 0);
}

TEST(ReaderSession, PageTurnsAndIgnoredClicksTakeNoFrames) {
  ReaderSession session(kThreePages);
  std::vector<uint64_t> frames;
  const auto note = [&](TestPc&) { frames.push_back(session.Frames()); };
  session.Observe(note);
  session.Click(100, 450);  // forward
  session.Observe(note);
  session.Click(30, 450);  // back
  session.Observe(note);
  session.Click(300, 450);  // the title panel
  session.Click(30, 100);   // above the band
  session.Click(30, 450);   // back on page 1
  session.Observe(note);
  session.Click(600, 450);
  ASSERT_TRUE(session.Run());
  // The loop below would pass on an empty vector, so the number of looks is checked first.
  ASSERT_EQ(frames.size(), 4u);
  // Each look must still read 1 + 1 + 64 = 66, the count at the end of the opening; a single frame
  // spent on a click would show in the looks after it.
  for (uint64_t frame : frames) EXPECT_EQ(frame, static_cast<uint64_t>(kOpeningFrames));
}

}  // namespace
}  // namespace pelko::test
