// The edition's ways into the live magazine and what search engines read: every page of the
// demo issue's edition has a description and its canonical address, and every menu, article
// page and picture links to the live page at the place that shows it.
#include <gtest/gtest.h>

#include <string>

#include "issue_format/edition_pages.h"
#include "issue_format/issue_places.h"
#include "tools/issue/edition/html_edition.h"
#include "tools/issue/file/bound_file.h"

namespace pelko::issue {
namespace {

constexpr const char* kPlay = "https://example.org/pelko/index.html";
constexpr const char* kSite = "https://example.org/edition/";

std::string Text(const EditionFile& file) {
  return {file.bytes.begin(), file.bytes.end()};
}

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Each text that stands between `before` and the next `after` in the page, in order. Plain string
// work rather than std::regex, whose inlined std::function GCC 12 warns of under the sanitizers.
std::vector<std::string> Between(const std::string& page, const std::string& before,
                                 const std::string& after) {
  std::vector<std::string> found;
  for (size_t at = page.find(before); at != std::string::npos; at = page.find(before, at)) {
    at += before.size();
    const size_t end = page.find(after, at);
    if (end == std::string::npos) break;
    found.push_back(page.substr(at, end - at));
  }
  return found;
}

TEST(HtmlPlaces, EveryPageIsDescribedAndPlaysItsOwnPlace) {
  const std::vector<uint8_t> demo = ReadIssueBytes(PELKO_BINARY_DIR "/app/demo-issue.exe");
  const places::PlaceTree tree = places::ReadPlaceTree(demo);
  const std::string play_link = "<p class=\"play\"><a href=\"" + std::string(kPlay) + "#open=";
  size_t menus = 0, article_pages = 0, pictures = 0;
  for (const EditionFile& file : MakeHtmlEdition(demo, {kPlay, kSite})) {
    if (!file.name.ends_with(".html")) continue;
    SCOPED_TRACE(file.name);
    const std::string page = Text(file);
    const std::vector<std::string> descriptions =
        Between(page, "<meta name=\"description\" content=\"", "\">");
    ASSERT_EQ(descriptions.size(), 1u);
    EXPECT_GE(descriptions[0].size(), 3u);
    EXPECT_EQ(descriptions[0].find('"'), std::string::npos);
    EXPECT_NE(page.find("<link rel=\"canonical\" href=\"" + std::string(kSite) + file.name + "\">"),
              std::string::npos);
    size_t page_number = 0;
    for (const std::string& link : Between(page, play_link, "\">")) {
      const places::Place place = places::FindPlace(tree, PercentDecoded(link));
      EXPECT_EQ(places::EditionPageOf(tree, place), file.name);
      if (file.name.starts_with("article")) {
        EXPECT_EQ(place.page, ++page_number);
      }
      (file.name.starts_with("menu")      ? menus
       : file.name.starts_with("article") ? article_pages
                                          : pictures)++;
    }
  }
  EXPECT_EQ(menus, 8u);
  EXPECT_EQ(pictures, 3u);
  EXPECT_EQ(article_pages, 155u - 8u - 3u);  // every place but the menus and pictures
}

TEST(HtmlPlaces, WithoutAddressesThePagesCarryNoLinksOutAndNoCanonical) {
  const std::vector<uint8_t> demo = ReadIssueBytes(PELKO_BINARY_DIR "/app/demo-issue.exe");
  for (const EditionFile& file : MakeHtmlEdition(demo)) {
    if (!file.name.ends_with(".html")) continue;
    const std::string page = Text(file);
    EXPECT_EQ(page.find("class=\"play\""), std::string::npos) << file.name;
    EXPECT_EQ(page.find("rel=\"canonical\""), std::string::npos) << file.name;
    EXPECT_NE(page.find("<meta name=\"description\""), std::string::npos) << file.name;
  }
}

}  // namespace
}  // namespace pelko::issue
