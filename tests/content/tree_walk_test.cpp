// A reader's whole visit to the demo issue, headless: every label of every menu clicked,
// every article paged to its end and back, every picture opened, and the run left through
// "Exit to DOS" to the farewell screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emu/frame.h"
#include "present/menu.h"
#include "tests/content/demo_issue.h"
#include "tests/content/tree_records.h"
#include "tests/support/headless_run.h"

namespace pelko::test {
namespace {

constexpr int kLinesPerPage = 27;
// Reader clicks in driver units, on the bar's band: page back, page forward, exit.
constexpr int kBarY = 456, kPageBackX = 30, kPageForwardX = 100, kExitX = 600;

int PagesOf(const issue::Bytes& text) {
  int line_ends = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) line_ends += text[i] == '\r' && text[i + 1] == '\n';
  return line_ends / kLinesPerPage + 1;
}

std::string Click(int x, int y) {
  return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// The middle of a label's cells, in driver units (x doubled in the 320-pixel mode).
std::string ClickOn(const menutree::ItemRecord& item) {
  return Click(2 * CentreX(item), CentreY(item));
}

std::string Shot(const std::string& name) {
  return "idle\nshot " + name + "\n";
}

std::string Repeat(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
  return lines;
}

class TreeWalk {
 public:
  std::string Script() {
    Visit(TreeMenus().front());
    return script_ + "wait 100\ntext farewell\n";
  }
  const std::vector<int>& articles() const { return articles_; }
  const std::vector<int>& pictures() const { return pictures_; }

 private:
  // Every item in record order, the back item last whatever its place in the record.
  void Visit(const menutree::MenuRecord& menu) {
    const menutree::ItemRecord* back = nullptr;
    for (const menutree::ItemRecord& item : menu.items) {
      if (item.action == kActionBack) {
        back = &item;
        continue;
      }
      script_ += ClickOn(item);
      if (item.action == kActionSubMenu) Visit(TreeMenuAt(item.argument));
      if (item.action == kActionArticle) ReadArticle(item.argument);
      if (item.action == kActionPicture) ViewPicture(item.argument);
    }
    ASSERT_NE(back, nullptr);
    script_ += ClickOn(*back);
  }

  // Page 1, to the last page, one page more (which does nothing), back to page 1, leave.
  void ReadArticle(int entry) {
    articles_.push_back(entry);
    const int turns = PagesOf(DemoIssue().entries.at(entry).expanded) - 1;
    const std::string name = "article" + std::to_string(entry);
    script_ += Shot(name + "_first") + Repeat(Click(kPageForwardX, kBarY), turns) +
               Shot(name + "_last") + Click(kPageForwardX, kBarY) + Shot(name + "_still_last") +
               Repeat(Click(kPageBackX, kBarY), turns) + Shot(name + "_again") +
               Click(kExitX, kBarY);
  }

  void ViewPicture(int entry) {
    pictures_.push_back(entry);
    script_ += Shot("picture" + std::to_string(entry)) + Click(320, 100);
  }

  std::string script_;
  std::vector<int> articles_, pictures_;
};

emu::Frame ScreenOf(const issue::Picture& picture) {
  emu::Frame frame;
  frame.Resize(picture.width, picture.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const issue::Rgb& c = picture.palette[picture.pixels[i]];
    frame.pixels[i] = uint32_t(emu::WidenDacLevel(c.r >> 2)) << 16 |
                      uint32_t(emu::WidenDacLevel(c.g >> 2)) << 8 | emu::WidenDacLevel(c.b >> 2);
  }
  return frame;
}

TEST(DemoIssueWalk, EveryLabelArticlePageAndPictureAndOutThroughExitToDos) {
  ASSERT_EQ(DemoIssue().fault, "") << DemoIssuePath();
  TreeWalk walk;
  const std::string script = walk.Script();
  EXPECT_EQ(walk.articles().size(), 44u);
  EXPECT_EQ(walk.pictures(), (std::vector<int>{34, 32, 33}));

  emu::PcConfig config;
  config.own_path = DemoIssuePath().string();
  const HeadlessResult result = RunHeadless(config, script);
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  const std::string farewell = ReadText(result.shots / "farewell.txt");
  EXPECT_EQ(farewell.rfind("Thanx 4 reading this stuff ...", 0), 0u) << farewell;

  for (int entry : walk.articles()) {
    SCOPED_TRACE("article " + std::to_string(entry));
    const std::string name = (result.shots / ("article" + std::to_string(entry))).string();
    const emu::Frame first = ReadPng(name + "_first.png"), last = ReadPng(name + "_last.png");
    EXPECT_EQ(ReadPng(name + "_still_last.png").pixels, last.pixels);
    EXPECT_EQ(ReadPng(name + "_again.png").pixels, first.pixels);
    if (PagesOf(DemoIssue().entries[entry].expanded) > 1) {
      EXPECT_NE(first.pixels, last.pixels);
    }
  }
  for (int entry : walk.pictures()) {
    SCOPED_TRACE("picture " + std::to_string(entry));
    const emu::Frame shown = ReadPng(result.shots / ("picture" + std::to_string(entry) + ".png"));
    EXPECT_EQ(shown.pixels, ScreenOf(DemoPicture(entry)).pixels);
  }
}

}  // namespace
}  // namespace pelko::test
