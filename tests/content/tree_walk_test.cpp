// A reader's whole visit to the demo issue and to the English issue, headless: every label of
// every menu clicked, every article paged to its end and back, every picture opened, and the
// run left through the top menu's back item to the farewell screen. The same visit made by the
// screens' descriptions alone (`choose LABEL`, as a keyboard makes it) shows the same screens
// and hears the same words at each.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "charset/code_pages.h"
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

// A label as the screen's description gives it: UTF-8, without the blanks around it.
std::string Words(const std::string& label) {
  const std::string text = charset::DecodeToUtf8(label, charset::IssueCodePage());
  const size_t first = text.find_first_not_of(' ');
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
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

// How a walk chooses: by the mouse at the labels' places, or by the description's words.
enum class Chooser { kMouse, kWords };

class TreeWalk {
 public:
  TreeWalk(const issue::ReadIssue& issue, std::vector<menutree::MenuRecord> menus, Chooser chooser)
      : issue_(issue), menus_(std::move(menus)), chooser_(chooser) {}

  std::string Script() {
    Visit(menus_.front());
    return script_ + "wait 100\ntext farewell\n";
  }
  const std::vector<int>& articles() const { return articles_; }
  const std::vector<int>& pictures() const { return pictures_; }
  const std::vector<std::string>& article_names() const { return article_names_; }
  const std::vector<menutree::MenuRecord>& menus() const { return menus_; }

 private:
  // Every item in record order, the back item last whatever its place in the record.
  void Visit(const menutree::MenuRecord& menu) {
    const menutree::ItemRecord* back = nullptr;
    for (const menutree::ItemRecord& item : menu.items) {
      if (item.action == kActionBack) {
        back = &item;
        continue;
      }
      script_ += Choose(item);
      if (item.action == kActionSubMenu) Visit(MenuAt(menus_, item.argument));
      if (item.action == kActionArticle) {
        article_names_.push_back(Words(item.label));
        ReadArticle(item.argument);
      }
      if (item.action == kActionPicture) ViewPicture(item.argument);
    }
    ASSERT_NE(back, nullptr);
    script_ += Choose(*back);
  }

  std::string Choose(const menutree::ItemRecord& item) const {
    return chooser_ == Chooser::kMouse ? ClickOn(item) : "choose " + Words(item.label) + "\n";
  }
  std::string OnBar(int x, const char* label) const {
    return chooser_ == Chooser::kMouse ? Click(x, kBarY) : std::string("choose ") + label + "\n";
  }

  // Page 1, to the last page, one page more (which does nothing), back to page 1, leave.
  void ReadArticle(int entry) {
    articles_.push_back(entry);
    const int turns = PagesOf(issue_.InSlot(entry)->expanded) - 1;
    const std::string name = "article" + std::to_string(entry);
    const std::string forward = OnBar(kPageForwardX, "Next page");
    script_ += Shot(name + "_first") + Repeat(forward, turns) + Shot(name + "_last") + forward +
               Shot(name + "_still_last") + Repeat(OnBar(kPageBackX, "Previous page"), turns) +
               Shot(name + "_again") + OnBar(kExitX, "Close the article");
  }

  void ViewPicture(int entry) {
    pictures_.push_back(entry);
    script_ += Shot("picture" + std::to_string(entry)) +
               (chooser_ == Chooser::kMouse ? Click(320, 100) : "choose Back\n");
  }

  const issue::ReadIssue& issue_;
  std::vector<menutree::MenuRecord> menus_;
  Chooser chooser_;
  std::string script_;
  std::vector<int> articles_, pictures_;
  std::vector<std::string> article_names_;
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

// The screens that both walks showed are the same, shot for shot, and so are the words heard.
void ExpectTheSameVisit(const HeadlessResult& by_mouse, const HeadlessResult& by_words) {
  ASSERT_EQ(by_words.exit_status, 0) << by_words.errors;
  EXPECT_EQ(by_words.console, by_mouse.console);
  int shots = 0;
  for (const auto& file : std::filesystem::directory_iterator(by_mouse.shots)) {
    if (file.path().extension() != ".png") continue;
    ++shots;
    EXPECT_EQ(ReadPng(by_words.shots / file.path().filename()).pixels, ReadPng(file.path()).pixels)
        << file.path().filename();
  }
  EXPECT_GT(shots, 0);
}

// Each article is heard by its label, page by page to its last, and back.
void ExpectPagesHeard(const std::string& console, const menutree::MenuRecord& top,
                      const std::vector<std::string>& names, const std::vector<int>& pages) {
  std::string items;
  for (const menutree::ItemRecord& item : top.items) {
    items += (items.empty() ? "" : " | ") + Words(item.label);
  }
  EXPECT_NE(console.find(": menu, " + std::to_string(top.items.size()) + " items: " + items + "\n"),
            std::string::npos)
      << console;
  size_t at = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    for (int page = 1; page <= pages[i]; ++page) {
      const std::string heard =
          "\n" + names[i] + ", page " + std::to_string(page) + " of " + std::to_string(pages[i]);
      at = console.find(heard, at);
      ASSERT_NE(at, std::string::npos) << heard;
    }
  }
}

// Walks the issue at path; every article and picture seen, the run at the farewell screen.
void Walk(const std::filesystem::path& path, const issue::ReadIssue& issue,
          const std::string& farewell_start, TreeWalk& walk) {
  const std::string script = walk.Script();
  emu::PcConfig config;
  config.own_path = path.string();
  const HeadlessResult result = RunHeadless(config, script, /*describe=*/true);
  ASSERT_EQ(result.exit_status, 0) << result.errors;
  TreeWalk by_words(issue, walk.menus(), Chooser::kWords);
  ExpectTheSameVisit(result, RunHeadless(config, by_words.Script(), /*describe=*/true));
  std::vector<int> pages;
  for (int entry : walk.articles()) pages.push_back(PagesOf(issue.InSlot(entry)->expanded));
  ExpectPagesHeard(result.console, walk.menus().front(), walk.article_names(), pages);
  EXPECT_NE(result.console.find("\nFarewell: " + farewell_start), std::string::npos);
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
  ASSERT_EQ(DemoIssue().damage, std::vector<std::string>{}) << DemoIssuePath();
  TreeWalk walk(DemoIssue(), TreeMenus(), Chooser::kMouse);
  Walk(DemoIssuePath(), DemoIssue(), "Thanx 4 reading this stuff ...", walk);
  EXPECT_EQ(walk.articles().size(), 44u);
  EXPECT_EQ(walk.pictures(), (std::vector<int>{34, 32, 33}));
}

TEST(EnglishIssueWalk, EveryLabelOfItsOwnMenusAndOutThroughExit) {
  const issue::ReadIssue& english = EnglishIssue();
  ASSERT_EQ(english.damage, std::vector<std::string>{}) << EnglishIssuePath();
  ASSERT_TRUE(english.own_tree);
  const std::vector<menutree::MenuRecord> menus =
      menutree::ReadMenuRecords(english.InSlot(kMenuTreeSlot)->expanded);
  EXPECT_EQ(menus.size(), 3u);
  TreeWalk walk(english, menus, Chooser::kMouse);
  Walk(EnglishIssuePath(), english, "Thanks for reading PELKO.", walk);
  EXPECT_EQ(walk.articles(), (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(walk.pictures(), (std::vector<int>{8}));
}

}  // namespace
}  // namespace pelko::test
