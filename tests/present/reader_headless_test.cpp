// The reader in whole headless runs, opened from its menu label: what page 1 and the page turns
// show, and the frames from the label to the reader and from the reader back to the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/picture.h"
#include "emu/frame.h"
#include "tests/support/expected_screens.h"
#include "tests/support/headless_run.h"
#include "tests/support/test_issue.h"

namespace pelko::test {
namespace {

constexpr int kFontEntry = 3;
constexpr int kBarEntry = 4;
constexpr int kDoRixArticle = 28;  // an article of the menu that the top menu's first label opens
constexpr int kBarTop = 432;
constexpr uint8_t kTextColour = 7;
constexpr int kLineHeight = 16;

// Driver positions: the centres of the two menu labels, then the ButtonBar's parts.
const char* const kOpenMenu = "click 320 58 left\n";
const char* const kOpenArticle = "click 248 83 left\n";
const char* const kPageForward = "click 100 450 left\n";
const char* const kPageBack = "click 30 450 left\n";
const char* const kTitlePanel = "click 300 450 left\n";
const char* const kExit = "click 600 450 left\n";
const char* const kRightInText = "click 320 100 right\n";

std::vector<std::string> PageLines(const char* page, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(std::string(page) + " line " + std::to_string(i));
  return lines;
}

std::string Article(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class ReaderHeadless : public testing::Test {
 protected:
  ReaderHeadless() : entries_(MakeTestEntries()) {
    const std::string text = Article(page1) + Article(page2);
    entries_[kDoRixArticle] = Bytes(text.begin(), text.end());
    config_.own_path = WriteTempFile(BuildIssueFile(entries_), "headless.exe").string();
  }

  HeadlessResult Run(const std::string& script) { return RunHeadless(config_, script); }

  uint32_t BarRgb(uint8_t colour) const {
    const Bytes& bar = entries_[kBarEntry];
    uint32_t rgb = 0;
    for (int component = 2; component >= 0; --component) {  // stored B, G, R
      rgb = rgb << 8 | emu::WidenDacLevel(bar[kColourMapOffset + 3 * colour + component] >> 2);
    }
    return rgb;
  }

  // The reader's screen as it should look with these lines of plain text on it.
  emu::Frame ExpectedScreen(const std::vector<std::string>& lines) const {
    emu::Frame frame;
    frame.Resize(640, 480);
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const uint8_t colour =
            y < kBarTop ? 0 : entries_[kBarEntry][kPicturePixelOffset + 640 * (y - kBarTop) + x];
        frame.pixels[640 * y + x] = BarRgb(colour);
      }
    }
    for (size_t line = 0; line < lines.size(); ++line) {
      PaintText(frame, entries_[kFontEntry], 0, kLineHeight * static_cast<int>(line), lines[line],
                BarRgb(kTextColour));
    }
    return frame;
  }

  const std::vector<std::string> page1 = PageLines("First page", 27);
  const std::vector<std::string> page2 = PageLines("Second", 3);

 private:
  std::vector<Bytes> entries_;
  emu::PcConfig config_;
};

TEST_F(ReaderHeadless, PagesShowTheBarAndTheirText) {
  const std::string script = std::string(kOpenMenu) + kOpenArticle + "idle\nshot page1\n" +
                             kPageForward + "idle\nshot page2\n" + kPageForward + kTitlePanel +
                             kPageBack + "idle\nshot page1_again\n";
  const HeadlessResult result = Run(script);
  const emu::Frame first = ExpectedScreen(page1);
  ExpectSameScreen(ReadPng(result.shots / "page1.png"), first);
  ExpectSameScreen(ReadPng(result.shots / "page2.png"), ExpectedScreen(page2));
  ExpectSameScreen(ReadPng(result.shots / "page1_again.png"), first);
}

TEST_F(ReaderHeadless, FramesBetweenTheMenuAndTheReader) {
  const std::string script = std::string(kOpenMenu) + "idle\nframes\n" + kOpenArticle +
                             "idle\nframes\n" + kPageForward + "idle\nframes\n" + kTitlePanel +
                             "idle\nframes\n" + kExit + "idle\nframes\n" + kOpenArticle +
                             "idle\nframes\n" + kRightInText + "idle\nframes\n";
  const HeadlessResult result = Run(script);
  const std::vector<uint64_t> frames = FrameLines(result.console);
  ASSERT_EQ(frames.size(), 7u) << result.console << result.errors;
  std::vector<uint64_t> costs;
  for (size_t i = 1; i < frames.size(); ++i) costs.push_back(frames[i] - frames[i - 1]);
  // open, page forward, the title panel, the exit button, open again, the right button
  EXPECT_EQ(costs, (std::vector<uint64_t>{130, 0, 0, 129, 130, 129}));
}

// An article of the largest size with no line end and "@" as its last byte, which takes the
// zero behind the text as its letter: the text ends at the buffer's end, so the reader shows
// it, pages and leaves (it used to wrap to the buffer's front and draw the line for ever).
TEST(ReaderHeadlessLargestArticle, EndsAtTheBufferEnd) {
  std::vector<Bytes> entries = MakeTestEntries();
  Bytes text(65535, 'N');
  text.back() = '@';
  entries[kDoRixArticle] = text;
  emu::PcConfig config;
  config.own_path = WriteTempFile(BuildIssueFile(entries), "largest.exe").string();
  const std::string script =
      std::string(kOpenMenu) + kOpenArticle + kPageForward + kPageBack + kExit + "idle\nframes\n";
  const HeadlessResult result = RunHeadless(config, script);
  EXPECT_EQ(FrameLines(result.console).size(), 1u) << result.errors;
}

}  // namespace
}  // namespace pelko::test
