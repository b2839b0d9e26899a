// `find` and `list --places`: words found on the pages as a reader types them, and the paths
// the command line prints.
#include "tools/issue/edition/page_search.h"

#include <gtest/gtest.h>

#include <map>

#include "issue_format/article_pages.h"

namespace pelko::issue {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(PageSearch, WordsAreFoundWithCaseAndAccentsFoldedOnTheirOwnPage) {
  // Page 2 of entry 7 begins after 27 line ends; "@B" and "|" are no part of the words.
  std::string first_page = "|K\x82pzelt|\r\n";  // 82h is é in the issue's code page
  for (int i = 1; i < 27; ++i) first_page += "\r\n";
  std::map<uint16_t, std::vector<uint8_t>> articles = {
      {7, Bytes(first_page + "v@Bers a\r\nlast\r\n")}, {8, Bytes("nothing here\r\n")}};
  menutree::MenuRecord top{0, 15, 5, 0, 0, "", {}};
  top.items = {{10, 10, "Seven", menutree::kActionArticle, 7},
               {10, 30, "Eight", menutree::kActionArticle, 8}};
  const places::PlaceTree tree{
      {top}, [&](uint16_t entry) { return ArticlePageStarts(articles.at(entry)).size(); }};
  const auto article = [&](uint16_t entry) { return std::span<const uint8_t>(articles.at(entry)); };
  struct Case {
    const char* words;
    std::vector<places::Place> found;
  };
  const Case cases[] = {
      {"KÉPZELT", {{{0}, 1}}},
      {"kepzelt", {{{0}, 1}}},
      {"vers   LAST", {{{0}, 2}}},  // every word, on one page
      {"kepzelt last", {}},         // not on one page
      {"here", {{{1}, 1}}},
      {"E", {{{0}, 1}, {{0}, 2}, {{1}, 1}}},
      {"   ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(PagesHolding(tree, article, c.words), c.found);
  }
  EXPECT_EQ(FoldedChar(U'Ő'), U'o');
  EXPECT_EQ(FoldedChar(U'ű'), U'u');
  std::u32string polish;  // code page 852's letters, capitals and small
  for (const char32_t c : std::u32string_view(U"ZAŻÓŁĆ gęślą JAŹŃ")) polish += FoldedChar(c);
  EXPECT_EQ(polish, U"zazolc gesla jazn");
}

}  // namespace
}  // namespace pelko::issue
