// Where a sub-menu's back item leads in the web edition: to the menu that opens it, or, for a
// sub-menu that several menus open, to a link back to each of them on its own page, since the
// magazine goes back to whichever menu it came from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "issue_format/menu_records.h"
#include "tests/support/test_issue.h"
#include "tools/issue/edition/html_edition.h"

namespace pelko::test {
namespace {

using menutree::MenuRecord;

// Top (record 1) opens A and B; A opens S twice, B once; S opens an article and goes back.
Bytes SharedSubMenuTree() {
  std::vector<MenuRecord> tree(4, {0, 15, kFarSlotPicture, 8, 5, "", {}});
  tree[0].title = "Top";
  tree[0].items = {{20, 40, "A", 1, 1}, {20, 60, "B", 1, 2}, {20, 170, "Exit", 0, 0}};
  tree[1].items = {{20, 40, "S", 1, 3}, {20, 60, "S again", 1, 3}, {20, 170, "<<", 0, 0}};
  tree[2].title = "Bee";
  tree[2].items = {{20, 40, "S", 1, 3}, {20, 170, "<<", 0, 0}};
  tree[3].items = {{20, 40, "Read", 2, kFarSlotArticle}, {20, 170, "<<", 0, 0}};
  const std::vector<uint16_t> positions = menutree::PackedPositions(tree);
  for (MenuRecord& record : tree) {
    for (menutree::ItemRecord& item : record.items) {
      if (item.action == 1) item.argument = positions[item.argument];
    }
  }
  return menutree::PackMenuRecords(tree);
}

std::string PageOf(const std::vector<issue::EditionFile>& files, const std::string& name) {
  for (const issue::EditionFile& file : files) {
    if (file.name == name) return {file.bytes.begin(), file.bytes.end()};
  }
  ADD_FAILURE() << "no " << name;
  return {};
}

TEST(EditionWaysBack, ASubMenuThatSeveralMenusOpenLinksBackToEachOfThem) {
  const std::vector<issue::EditionFile> files =
      issue::MakeHtmlEdition(OwnTreeIssue(SharedSubMenuTree()));
  const std::string shared = PageOf(files, "menu-4.html");
  EXPECT_NE(shared.find("href=\"#ways-back\" alt=\"&lt;&lt;\""), std::string::npos) << shared;
  EXPECT_NE(shared.find("<nav class=\"back\" id=\"ways-back\""), std::string::npos);
  EXPECT_NE(shared.find("<li><a href=\"menu-2.html\">A</a></li>\n"
                        "<li><a href=\"menu-3.html\">Bee</a></li>\n"),
            std::string::npos)
      << shared;
  // A sub-menu that one menu opens, even by two of its items, leads straight back to it.
  for (const char* page : {"menu-2.html", "menu-3.html"}) {
    const std::string single = PageOf(files, page);
    EXPECT_NE(single.find("href=\"menu-1.html\""), std::string::npos) << page;
    EXPECT_EQ(single.find("ways-back"), std::string::npos) << page;
  }
}

}  // namespace
}  // namespace pelko::test
