// Each example issue in its own language: the English issue's words entry says English and
// carries its banner, and every page of its web edition is English in its lang and its own words,
// while the demo issue's stay Hungarian.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/content/demo_issue.h"
#include "tools/issue/edition/html_edition.h"

namespace pelko::test {
namespace {

// The edition's own words in Hungarian, none of which an English issue's pages may hold.
constexpr const char* kHungarianWords[] = {"Vissza", "Címlap", "Főmenü",    "Tartalomjegyzék",
                                           "Cikkek", "Előző",  "Következő", "oldal"};

std::vector<issue::EditionFile> Pages(const std::filesystem::path& path) {
  std::vector<issue::EditionFile> pages;
  std::ifstream in(path, std::ios::binary);
  const issue::Bytes file{std::istreambuf_iterator<char>(in), {}};
  for (issue::EditionFile& page : issue::MakeHtmlEdition(file)) {
    if (page.name.ends_with(".html")) pages.push_back(std::move(page));
  }
  return pages;
}

TEST(Languages, TheEnglishIssueIsEnglishOnEveryPageAndTheDemoHungarian) {
  EXPECT_EQ(EnglishIssue().words.language, "en");
  EXPECT_TRUE(EnglishIssue().words.banner.find("PELKO in English") != std::string::npos);
  EXPECT_EQ(DemoIssue().words.language, "hu");
  EXPECT_EQ(DemoIssue().words.banner, "");
  for (const issue::EditionFile& page : Pages(EnglishIssuePath())) {
    const std::string html(page.bytes.begin(), page.bytes.end());
    SCOPED_TRACE(page.name);
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"en\">"));
    for (const char* word : kHungarianWords) EXPECT_EQ(html.find(word), std::string::npos) << word;
  }
  size_t backs = 0;
  for (const issue::EditionFile& page : Pages(DemoIssuePath())) {
    const std::string html(page.bytes.begin(), page.bytes.end());
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"hu\">")) << page.name;
    backs += html.find("&lt;&lt; Vissza") != std::string::npos;
  }
  EXPECT_GT(backs, 0u);
}

// The intro's pictures and the button bar are lettered in English for the English issue (and the
// starter that new writes, which builds into it), not the demo's Hungarian ones.
TEST(Languages, TheEnglishIssuesIntroAndButtonBarAreItsOwn) {
  for (const int entry : {0, 1, 2, 38, 4}) {
    EXPECT_NE(EnglishIssue().InSlot(entry)->expanded, DemoIssue().InSlot(entry)->expanded) << entry;
  }
}

}  // namespace
}  // namespace pelko::test
