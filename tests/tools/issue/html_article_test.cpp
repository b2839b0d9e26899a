// Articles as the web edition writes them: the reader's pages as sections, double-height lines
// as headings, "@" colours as spans, the framed mark as one symbol, every other glyph as text.
#include "tools/issue/edition/html_article.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "charset/code_pages.h"

namespace pelko::issue {
namespace {

std::vector<uint8_t> Text(std::string_view text) {
  return {text.begin(), text.end()};
}

// The markup inside each page's text division, page by page.
std::vector<std::string> PageTexts(std::string_view text) {
  const std::string sections =
      ArticleSections(Text(text), EditionWordsFor("hu"), charset::IssueCodePage());
  const std::string open = "<div class=\"text\">", close = "</div>";
  std::vector<std::string> pages;
  for (size_t at = sections.find(open); at != std::string::npos; at = sections.find(open, at)) {
    at += open.size();
    pages.push_back(sections.substr(at, sections.find(close, at) - at));
  }
  return pages;
}

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

// A text of one page and the markup of that page's text.
struct OnePage {
  const char* text;
  const char* html;
};

void ExpectOnePage(std::span<const OnePage> cases) {
  for (const OnePage& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PageTexts(c.text), std::vector<std::string>{c.html});
  }
}

TEST(HtmlArticle, LinesBecomeHeadingsAndParagraphsWithEveryLineEndKept) {
  const OnePage cases[] = {
      {"|Title|\r\n\r\nline one\r\nline two\r\n", "<h2>Title</h2>\n\n<p>line one\nline two</p>\n"},
      {"  |Indented|  \r\nlast", "<h2>  Indented  </h2>\n<p>last</p>"},
      {"a |tall| word\r\n", "<p>a <span class=\"tall\">tall</span> word</p>\n"},
      {"   \r\n", "   \n"},  // blanks alone are no paragraph, but stay
      {"x < y & \"z\" > w\r\n", "<p>x &lt; y &amp; &quot;z&quot; &gt; w</p>\n"},
      {"\x82l\x93 \x8F\x98\xFF\r\n", "<p>élő ÁŰ©</p>\n"},
  };
  ExpectOnePage(cases);
}

TEST(HtmlArticle, ColoursAreTheLowFourBitsOfTheLetterAndCarryOn) {
  const OnePage cases[] = {
      {"a@Bb@Hc", "<p>a<span class=\"c1\">b</span>c</p>"},  // H is the start colour 7
      {"@P|Big|\r\nsmall",
       "<h2><span class=\"c15\">Big</span></h2>\n"
       "<p><span class=\"c15\">small</span></p>"},        // over the line end
      {"@Qq@aa", "<p><span class=\"c0\">qa</span></p>"},  // 16 and 32 show as 0
      {"@@x@|y", "<p><span class=\"c15\">x</span><span class=\"c11\">y</span></p>"},
      {"z@", "<p>z</p>"},  // the letter is the zero behind the text
  };
  ExpectOnePage(cases);
}

TEST(HtmlArticle, TheFramedMarksThirdsBecomeOneSymbol) {
  EXPECT_EQ(PageTexts("[\x01\x02\x03][\x9D\x9E\x9F][\x01\x9E\x03]"),
            std::vector<std::string>{"<p>[◈][◈][◈]</p>"});
  EXPECT_EQ(PageTexts("\x02 \x03\x01"), std::vector<std::string>{"<p>◈ ◈◈</p>"});
}

TEST(HtmlArticle, PagesAreTheReadersTwentySevenLines) {
  EXPECT_EQ(PageTexts("").size(), 1u);  // an empty text still has its blank first page
  const std::vector<std::string> two = PageTexts(Lines(28));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_TRUE(two[0].ends_with("line 27</p>\n"));
  EXPECT_EQ(two[1], "<p>line 28</p>\n");
  // A text that ends with the 27th line end leaves the reader one more page, blank.
  EXPECT_EQ(PageTexts(Lines(27)), (std::vector<std::string>{PageTexts(Lines(27))[0], ""}));

  const std::string sections =
      ArticleSections(Text(Lines(28)), EditionWordsFor("hu"), charset::IssueCodePage());
  EXPECT_NE(sections.find("<section class=\"page\" id=\"oldal-2\" aria-label=\"2. oldal\">\n"
                          "<p class=\"page-number\"><a href=\"#oldal-2\">2. oldal</a></p>"),
            std::string::npos);
}

TEST(HtmlArticle, ALoneLineEndPassesOverTheByteAfterItAsTheReaderDoes) {
  EXPECT_EQ(PageTexts("ab\rXcd\nYef"), std::vector<std::string>{"<p>ab\ncd\nef</p>"});
  EXPECT_EQ(PageTexts(std::string_view("ab\0cd", 5)), std::vector<std::string>{"<p>ab</p>"});
}

}  // namespace
}  // namespace pelko::issue
