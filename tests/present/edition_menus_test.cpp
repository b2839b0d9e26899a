// The web edition's menu pages against the menu engine itself: each page's picture is the
// screen the engine shows, and its image map's areas are the engine's hotspots, slot by slot.
#include <gtest/gtest.h>

#include <cstdio>

#include "present/menu.h"
#include "tests/present/menu_fixture.h"
#include "tests/support/expected_screens.h"
#include "tests/support/headless_run.h"
#include "tests/support/test_issue.h"
#include "tools/issue/edition/html_edition.h"
#include "tools/issue/file/bound_file.h"
#include "tools/issue/sources/files.h"

namespace pelko::test {
namespace {

struct Area {
  int left, top, right, bottom;  // as the page gives them: the far corner outside
  std::string href;
  bool operator==(const Area&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Area& area) {
  return out << area.left << "," << area.top << "," << area.right << "," << area.bottom << " -> "
             << area.href;
}

// The value of the attribute that follows at, moving at past it.
std::string Attribute(const std::string& page, const std::string& name, size_t& at) {
  at = page.find(name + "=\"", at) + name.size() + 2;
  const size_t end = page.find('"', at);
  std::string value = page.substr(at, end - at);
  at = end;
  return value;
}

std::vector<Area> AreasOf(const std::string& page) {
  std::vector<Area> areas;
  for (size_t at = page.find("<area "); at != std::string::npos; at = page.find("<area ", at)) {
    Area area{};
    const std::string coords = Attribute(page, "coords", at);
    std::sscanf(coords.c_str(), "%d,%d,%d,%d", &area.left, &area.top, &area.right, &area.bottom);
    area.href = Attribute(page, "href", at);
    areas.push_back(area);
  }
  return areas;
}

std::string PageOf(int record_number) {
  return "menu-" + std::to_string(record_number);
}

constexpr int kRecords = 8;

int RecordAt(uint16_t position) {
  for (int n = 1; n <= kRecords; ++n) {
    if (TreeRecord(n).position == position) return n;
  }
  return 0;
}

// The menu with a sub-menu item that opens this one.
int ParentOf(int record_number) {
  for (int n = 1; n <= kRecords; ++n) {
    for (const menutree::ItemRecord& item : TreeRecord(n).items) {
      if (item.action == kActionSubMenu && RecordAt(item.argument) == record_number) return n;
    }
  }
  return 0;
}

// Where the engine's slot leads, named as the edition names its pages.
std::string ExpectedHref(const HotspotTable& table, int slot, int record_number) {
  const uint16_t argument = table.argument[slot];
  char entry[16];
  std::snprintf(entry, sizeof entry, "%02d.html", argument);
  switch (table.action[slot]) {
    case kActionBack:
      return record_number == 1 ? "farewell.html" : PageOf(ParentOf(record_number)) + ".html";
    case kActionSubMenu:
      return PageOf(RecordAt(argument)) + ".html";
    case kActionPicture:
      return std::string("picture-") + entry;
    default:
      return std::string("article-") + entry;
  }
}

class EditionMenus : public testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    folder_ = WriteTempFile({}, "x").parent_path() / "edition";
    issue::WriteHtmlEdition(issue::ReadIssueBytes(TestIssuePath()), folder_);
  }
  static std::filesystem::path folder_;
};
std::filesystem::path EditionMenus::folder_;

TEST_P(EditionMenus, PictureIsTheEnginesScreenAndAreasAreItsHotspots) {
  const int number = GetParam();
  MenuFixture menu;
  menu.m.menu.depth = 1;
  EXPECT_FALSE(menu.Run(TreeRecord(number).position));  // shown, then waiting for a click
  emu::Frame shown;
  menu.pc.RenderDisplay(shown, /*with_mouse_cursor=*/false);
  ExpectSameScreen(ReadPng(folder_ / ("menu-" + std::to_string(number) + ".png")), shown);

  const std::vector<Area> areas = AreasOf(ReadText(folder_ / (PageOf(number) + ".html")));
  const HotspotTable& table = menu.m.menu.hotspots;
  ASSERT_EQ(areas.size(), table.count);
  for (int slot = 0; slot < table.count; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const Area expected = {table.left[slot], table.top[slot], table.right[slot] + 1,
                           table.bottom[slot] + 1, ExpectedHref(table, slot, number)};
    EXPECT_EQ(areas[slot], expected);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRecord, EditionMenus, testing::Range(1, 9));

}  // namespace
}  // namespace pelko::test
