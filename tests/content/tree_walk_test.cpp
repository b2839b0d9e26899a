// A reader's whole visit to the demo issue and to the English issue, headless: every label of
// every menu clicked, every article paged to its end and back, every picture opened, and the
// run left through the top menu's back item to the farewell screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emu/frame.h"
#include "issue_format/overlay_layout.h"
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
  TreeWalk(const issue::ReadIssue& issue, std::vector<menutree::MenuRecord> menus)
      : issue_(issue), menus_(std::move(menus)) {}

  std::string Script() {
    Visit(menus_.front());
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
      if (item.action == kActionSubMenu) Visit(MenuAt(item.argument));
      if (item.action == kActionArticle) ReadArticle(item.argument);
      if (item.action == kActionPicture) ViewPicture(item.argument);
    }
    ASSERT_NE(back, nullptr);
    script_ += ClickOn(*back);
  }

  // Page 1, to the last page, one page more (which does nothing), back to page 1, leave.
  void ReadArticle(int entry) {
    articles_.push_back(entry);
    const int turns = PagesOf(issue_.InSlot(entry)->expanded) - 1;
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

  const menutree::MenuRecord& MenuAt(uint16_t position) {
    for (const menutree::MenuRecord& menu : menus_) {
      if (menu.position == position) return menu;
    }
    ADD_FAILURE() << "no menu at " << position;
    return menus_.front();
  }

  const issue::ReadIssue& issue_;
  std::vector<menutree::MenuRecord> menus_;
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

// Walks the issue at path; every article and picture seen, the run at the farewell screen.
void Walk(const std::filesystem::path& path, const issue::ReadIssue& issue,
          const std::string& farewell_start, TreeWalk& walk) {
  const std::string script = walk.Script();
  emu::PcConfig config;
  config.own_path = path.string();
  const HeadlessResult result = RunHeadless(config, script);
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  const std::string farewell = ReadText(result.shots / "farewell.txt");
  EXPECT_EQ(farewell.rfind(farewell_start, 0), 0u) << farewell;

  for (int entry : walk.articles()) {
    SCOPED_TRACE("article " + std::to_string(entry));
    const std::string name = (result.shots / ("article" + std::to_string(entry))).string();
    const emu::Frame first = ReadPng(name + "_first.png"), last = ReadPng(name + "_last.png");
    EXPECT_EQ(ReadPng(name + "_still_last.png").pixels, last.pixels);
    EXPECT_EQ(ReadPng(name + "_again.png").pixels, first.pixels);
    if (PagesOf(issue.InSlot(entry)->expanded) > 1) {
      EXPECT_NE(first.pixels, last.pixels);
    }
  }
  for (int entry : walk.pictures()) {
    SCOPED_TRACE("picture " + std::to_string(entry));
    const emu::Frame shown = ReadPng(result.shots / ("picture" + std::to_string(entry) + ".png"));
    issue::TgaReading picture = issue::ReadTga(issue.InSlot(entry)->expanded);
    ASSERT_TRUE(picture.picture);
    EXPECT_EQ(shown.pixels, ScreenOf(*picture.picture).pixels);
  }
}

TEST(DemoIssueWalk, EveryLabelArticlePageAndPictureAndOutThroughExitToDos) {
  ASSERT_EQ(DemoIssue().fault, "") << DemoIssuePath();
  TreeWalk walk(DemoIssue(), TreeMenus());
  Walk(DemoIssuePath(), DemoIssue(), "Thanx 4 reading this stuff ...", walk);
  EXPECT_EQ(walk.articles().size(), 44u);
  EXPECT_EQ(walk.pictures(), (std::vector<int>{34, 32, 33}));
}

TEST(EnglishIssueWalk, EveryLabelOfItsOwnMenusAndOutThroughExit) {
  const issue::ReadIssue& english = EnglishIssue();
  ASSERT_EQ(english.fault, "") << EnglishIssuePath();
  ASSERT_TRUE(english.own_tree);
  const std::vector<menutree::MenuRecord> menus =
      menutree::ReadMenuRecords(english.InSlot(kMenuTreeSlot)->expanded);
  EXPECT_EQ(menus.size(), 3u);
  TreeWalk walk(english, menus);
  Walk(EnglishIssuePath(), english, "Thanks for reading PELKO.", walk);
  EXPECT_EQ(walk.articles(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(walk.pictures(), (std::vector<int>{8}));
}

}  // namespace
}  // namespace pelko::test
