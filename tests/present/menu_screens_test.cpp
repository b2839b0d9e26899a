// Whole headless runs on the test issue: each menu's screen as the user sees it, the walk down
// and back, the pictures of record 2, the way out to DOS, and the frames between screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "display/palette.h"
#include "display/picture.h"
#include "emu/frame.h"
#include "tests/present/menu_fixture.h"
#include "tests/present/menu_walk.h"
#include "tests/support/expected_screens.h"
#include "tests/support/headless_run.h"
#include "tests/support/test_issue.h"

namespace pelko::test {
namespace {

// Drives the program with a script of clicks, waits and shots, then compares each shot with a
// screen put together separately. For that screen a fresh MenuFixture shows the record's picture
// alone, and the title, labels and frames from the menu tree are painted over it. The font and
// palette used for the painting come from the same machine that showed the picture. The last test
// compares frame counts instead of pixels.
constexpr uint8_t kFrameColour = 14;

emu::PcConfig IssueConfig(const std::string& tail = "") {
  emu::PcConfig config;
  config.own_path = TestIssuePath().string();
  config.command_tail = tail;
  return config;
}

// A script line clicking at a screen pixel of the 320x200 mode (two driver units a column).
std::string ClickLine(int x, int y, const char* buttons = "left") {
  std::ostringstream line;
  line << "click " << 2 * x << ' ' << y << ' ' << buttons << '\n';
  return line.str();
}
std::string ClickLine(const menutree::ItemRecord& item) {
  return ClickLine(CentreX(item), CentreY(item));
}

uint32_t Rgb(const Palette& palette, uint8_t colour) {
  // A colour takes three consecutive levels in red, green, blue order: colour 14 starts at byte
  // 42. The result is packed as 0xRRGGBB.
  const uint8_t* entry = &palette[colour * 3];
  return emu::WidenDacLevel(entry[0]) << 16 | emu::WidenDacLevel(entry[1]) << 8 |
         emu::WidenDacLevel(entry[2]);
}

// A picture entry as the display shows it once faded in, and the palette it set.
struct ShownPicture {
  emu::Frame frame;
  Palette palette{};
  Font font{};
};

ShownPicture ShowAlone(EntryIndex entry) {
  MenuFixture bench;
  ShowPicture(bench.m, entry);
  // The fade has to finish before the frame is rendered, or the colours would not match a shot
  // taken at idle.
  FadeIn(bench.m);
  ShownPicture shown;
  bench.pc.RenderDisplay(shown.frame, /*with_mouse_cursor=*/false);
  // Palette and font are copied out because bench and its machine are gone once the function
  // returns.
  shown.palette = bench.m.palette.target;
  shown.font = bench.m.draw.font;
  return shown;
}

void PaintFrame(emu::Frame& frame, const menutree::ItemRecord& item, uint32_t rgb) {
  // The box's far edges are inclusive, hence the <= in both loops. Nothing clips here, so the
  // whole box must lie within the frame.
  const menutree::TextBox box = menutree::BoxOfText(item.x, item.y, item.label.size());
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      if (y == box.top || y == box.bottom || x == box.left || x == box.right)
        frame.pixels[y * frame.width + x] = rgb;
    }
  }
}

// The record's picture with its title and its framed labels over it, in the record's colour.
emu::Frame ExpectedMenuScreen(int record_number) {
  const menutree::MenuRecord& record = TreeRecord(record_number);
  ShownPicture shown = ShowAlone(record.picture);
  const uint32_t ink = Rgb(shown.palette, record.text_colour);
  PaintText(shown.frame, shown.font, record.title_x, record.title_y, record.title, ink);
  // Labels share the title's ink, while the frames take colour 14 of the picture's own palette
  // whatever the record's text colour is.
  for (const menutree::ItemRecord& item : record.items) {
    PaintText(shown.frame, shown.font, item.x, item.y, item.label, ink);
    PaintFrame(shown.frame, item, Rgb(shown.palette, kFrameColour));
  }
  return shown.frame;
}

emu::Frame Shot(const HeadlessResult& result, const std::string& name) {
  return ReadPng(result.shots / (name + ".png"));
}

TEST(MenuScreens, TheTopMenuIsItsPictureWithTitleAndFramedLabels) {
  const HeadlessResult result = RunHeadless(IssueConfig(), "idle\nshot top\n");
  ExpectSameScreen(Shot(result, "top"), ExpectedMenuScreen(1));
}

TEST(MenuScreens, AWalkDownAndBackRebuildsEveryScreenAndExitEndsTheRun) {
  // Both sub-menus have an item labelled "<<", so the record number selects the right one: record
  // 5's leads back to 3, and record 3's back to 1.
  const std::string script =
      "idle\nshot top\n" + ClickLine(TreeItem(1, "A humor rovat")) + "idle\nshot humour\n" +
      ClickLine(TreeItem(3, "QOFes kis történetek")) + "idle\nshot stories\n" +
      ClickLine(TreeItem(5, "<<")) + "idle\nshot humour_again\n" + ClickLine(TreeItem(3, "<<")) +
      "idle\nshot top_again\n" + ClickLine(TreeItem(1, "Exit to DOS")) +
      "wait 100\ntext farewell\n";
  const HeadlessResult result = RunHeadless(IssueConfig(), script);
  EXPECT_EQ(result.exit_status, 0) << result.errors;
  // Each of these two is built once and compared with two shots, so a menu that is returned to
  // must match its first showing pixel for pixel.
  const emu::Frame top = ExpectedMenuScreen(1), humour = ExpectedMenuScreen(3);
  ExpectSameScreen(Shot(result, "top"), top);
  ExpectSameScreen(Shot(result, "humour"), humour);
  ExpectSameScreen(Shot(result, "stories"), ExpectedMenuScreen(5));
  ExpectSameScreen(Shot(result, "humour_again"), humour);
  ExpectSameScreen(Shot(result, "top_again"), top);
  const std::string farewell = ReadText(result.shots / "farewell.txt");
  // Only the first line is compared; if the text had no newline, find would give npos and substr
  // would take all of it.
  EXPECT_EQ(farewell.substr(0, farewell.find('\n')), "Thanx 4 reading this stuff ...");
}

TEST(MenuScreens, EachPictureOfRecordTwoOpensAndTheMenuComesBack) {
  const char* labels[] = {"Anatómia - 1", "Anatómia - 2", "Anatómia - 3"};
  // Record 2 is opened once. Each round then ends with the click at 160,100 that closes the
  // picture, so the next round's label click lands on the menu again.
  std::string script = ClickLine(TreeItem(1, "Mi ez az egész ?"));
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    script += ClickLine(TreeItem(2, labels[i])) + "idle\nshot picture" + n + "\n" +
              ClickLine(160, 100) + "idle\nshot menu" + n + "\n";
  }
  const HeadlessResult result = RunHeadless(IssueConfig(), script);
  const emu::Frame menu = ExpectedMenuScreen(2);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(labels[i]);
    const std::string n = std::to_string(i);
    // The item's argument is the entry number of its picture, so the expected frame comes from
    // showing that entry without any menu.
    ExpectSameScreen(Shot(result, "picture" + n), ShowAlone(TreeItem(2, labels[i]).argument).frame);
    ExpectSameScreen(Shot(result, "menu" + n), menu);
  }
}

TEST(MenuScreens, FramesFromStartAndBetweenScreens) {
  // Every frame count is printed after an idle, so it includes the whole change of screen that the
  // click before it caused.
  const std::string costs_script =
      "idle\nframes\n" + ClickLine(TreeItem(1, "Mi ez az egész ?")) + "idle\nframes\n" +
      ClickLine(TreeItem(2, "Anatómia - 2")) + "idle\nframes\n" + ClickLine(20, 20) +
      "idle\nframes\n" + ClickLine(TreeItem(2, "DoRix")) + "idle\nframes\n" +
      ClickLine(20, 20, "right") + "idle\nframes\n" + ClickLine(2, 2) + "idle\nframes\n" +
      ClickLine(TreeItem(2, "<<")) + "idle\nframes\n";
  const HeadlessResult result = RunHeadless(IssueConfig(), costs_script);
  const std::vector<uint64_t> frames = FrameLines(result.console);
  // The assertion stops the test before the indexing below if the run printed fewer counts.
  ASSERT_EQ(frames.size(), 8u) << result.console << result.errors;
  EXPECT_EQ(frames[0], 1343u);
  std::vector<uint64_t> costs;
  // Eight counts give seven differences; the first is the second count less 1343, and must be 129.
  for (size_t i = 1; i < frames.size(); ++i) costs.push_back(frames[i] - frames[i - 1]);
  // to record 2, to a picture and back, to an article and back, an ignored click, back
  EXPECT_EQ(costs, (std::vector<uint64_t>{129, 129, 129, 130, 129, 0, 129}));

  // With /A the menu is idle 181 frames sooner (1343 - 1162), the same gap as between the 1014 and
  // 833 frames the intro tests expect.
  const HeadlessResult simple = RunHeadless(IssueConfig("/A"), "idle\nframes\n");
  EXPECT_EQ(FrameLines(simple.console), (std::vector<uint64_t>{1162}));
}

}  // namespace
}  // namespace pelko::test
