// The author's preview: a save is seen and built again by pelko-issue (a failed build says why),
// and the reader's place is carried into the new issue, or as much of it as the issue still has,
// or the reader is taken to the one article the save changed.
#include <gtest/gtest.h>

#include <fstream>

#include "app/issue_watch.h"
#include "app/open_place.h"
#include "issue_format/issue_places.h"
#include "tests/support/shell_command.h"
#include "tools/issue/file/bound_file.h"

namespace pelko::app {
namespace {

const std::filesystem::path kTool = PELKO_BINARY_DIR "/tools/issue/pelko-issue" PELKO_EXE_SUFFIX;
const std::string kDemo = PELKO_BINARY_DIR "/app/demo-issue.exe";
const std::string kEnglish = PELKO_BINARY_DIR "/app/english-issue.exe";

TEST(AuthorPreview, ASaveIsBuiltAgainAndAFaultyOneSaysWhy) {
  if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "pelko-issue is not built";
  const std::filesystem::path sources = test::FreshFolder() / "mag";
  std::string said;
  ASSERT_EQ(test::RunShellCommand(sources.parent_path(), kTool.string() + " new mag -q", &said), 0)
      << said;
  IssueWatch watch(sources / "manifest.toml", kTool, test::FreshFolder());
  const IssueWatch::Build first = watch.BuildIssue();
  ASSERT_TRUE(first.issue) << first.messages;
  EXPECT_FALSE(watch.Saved());
  const std::filesystem::path article = sources / "articles" / "11-the-menus.txt";
  std::ofstream(article, std::ios::app) << "One more line.\n";
  EXPECT_TRUE(watch.Saved());
  EXPECT_FALSE(watch.Saved());
  const IssueWatch::Build second = watch.BuildIssue();
  ASSERT_TRUE(second.issue) << second.messages;
  EXPECT_NE(*second.issue, *first.issue);  // the run in progress keeps its file
  // The reader at the top menu is taken to the one article that the save changed.
  std::string path;
  EXPECT_TRUE(OpeningLike(first.issue->string(), {}, second.issue->string(), path));
  EXPECT_EQ(path, "Reading an issue > The menus");
  std::ofstream(article, std::ios::app) << "bad \xff\n";
  const IssueWatch::Build faulty = watch.BuildIssue();
  EXPECT_FALSE(faulty.issue);
  EXPECT_NE(faulty.messages.find(article.filename().string()), std::string::npos)
      << faulty.messages;
}

std::vector<emu::SeenClick> ClicksTo(const std::string& issue, const std::string& path) {
  const places::PlaceTree tree = places::ReadPlaceTree(issue::ReadIssueBytes(issue));
  std::vector<emu::SeenClick> clicks;
  for (const places::ClickPoint& click : places::ClicksTo(tree, places::FindPlace(tree, path)))
    clicks.push_back(
        {emu::kMouseLeft, static_cast<uint16_t>(click.x), static_cast<uint16_t>(click.y)});
  return clicks;
}

TEST(AuthorPreview, TheReadersPlaceIsCarriedIntoTheNewIssueAsFarAsItGoes) {
  const std::string graffiti = "A humor rovat > Régi QOFek > Graffiti@2";
  std::string path;
  const emu::Opening same = OpeningLike(kDemo, ClicksTo(kDemo, graffiti), kDemo, path);
  EXPECT_EQ(path, graffiti);
  ASSERT_TRUE(same);
  EXPECT_EQ(same->size(), 4u);  // three labels and a page forward
  // The English issue has none of those labels: it opens at its top menu.
  const emu::Opening top = OpeningLike(kDemo, ClicksTo(kDemo, graffiti), kEnglish, path);
  EXPECT_EQ(path, "");
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->empty());
}

}  // namespace
}  // namespace pelko::app
