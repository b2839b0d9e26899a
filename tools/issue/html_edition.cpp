// The edition follows the tree from the top menu: each menu a page with its screen as a PNG and
// an image map of its hotspots, each label leading where it leads in the magazine.
#include "tools/issue/html_edition.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <optional>

#include "overlay/format/built_in_issue.h"
#include "overlay/format/entry_kinds.h"
#include "overlay/format/overlay_layout.h"
#include "tools/issue/files.h"
#include "tools/issue/html_article.h"
#include "tools/issue/html_font.h"
#include "tools/issue/html_markup.h"
#include "tools/issue/html_screens.h"
#include "tools/issue/html_style.h"
#include "tools/issue/issue_file.h"
#include "tools/issue/png_files.h"

namespace pelko::issue {
namespace {

using EntryIndex = uint16_t;
constexpr const char* kTopPage = "index.html";
constexpr const char* kFarewellPage = "farewell.html";
constexpr const char* kBackLink = "&lt;&lt; Vissza";

std::string Numbered(const char* stem, int number, const char* suffix) {
  char name[48];
  std::snprintf(name, sizeof name, "%s-%02d%s", stem, number, suffix);
  return name;
}

std::vector<uint8_t> TextBytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// A page that a label opens: where it goes back to and the label's text as its title.
struct Opened {
  std::string back;
  std::string label;  // escaped HTML
};

// Which menus, articles and pictures the tree reaches, each with the first label that opens it.
struct TreePlan {
  std::vector<menutree::MenuRecord> records;
  std::map<size_t, Opened> menus;  // by record index; the top menu has no back page
  std::map<EntryIndex, Opened> articles, pictures;
  std::optional<Opened> farewell;  // opened by the top menu's back item
};

// An item names its sub-menu by the record's position in the block, while the plan works with
// indices. A position at which no record starts ends the whole edition.
size_t RecordAt(const std::vector<menutree::MenuRecord>& records, uint16_t position) {
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].position == position) return i;
  }
  throw IssueError("menu tree: no record at " + std::to_string(position));
}

// Record 0 counts as the top menu and record 1 gets menu-2.html. The picture of record 0 is
// numbered all the same, as menu-1.png.
std::string MenuPage(size_t record) {
  return record == 0 ? kTopPage : "menu-" + std::to_string(record + 1) + ".html";
}

std::string MenuPicture(size_t record) {
  return "menu-" + std::to_string(record + 1) + ".png";
}

// Where a hotspot of this menu leads; registers the page it opens.
std::string Target(TreePlan& plan, size_t record, const menutree::ItemRecord& item,
                   std::deque<size_t>& to_visit) {
  const Opened opened{MenuPage(record), IssueTextHtml(item.label)};
  switch (item.action) {
    case menutree::kActionBack:
      // The top menu has nothing to go back to, so there the back item leads out of the magazine
      // to the farewell page, and the first such item gives that page its title.
      if (record != 0) return plan.menus.at(record).back;
      if (!plan.farewell) plan.farewell = opened;
      return kFarewellPage;
    case menutree::kActionSubMenu: {
      const size_t target = RecordAt(plan.records, item.argument);
      // The plan keeps the first opener, whose page is where the menu goes back to. The result
      // tells whether the menu is new; without that test, menus that open each other would be
      // queued forever.
      if (plan.menus.emplace(target, opened).second) to_visit.push_back(target);
      return MenuPage(target);
    }
    case menutree::kActionPicture:
      // A picture opened from several menus gets one page, which goes back to the first of them.
      // An entry opened both as a picture and as an article gets a page of each kind.
      plan.pictures.emplace(item.argument, opened);
      return Numbered("picture", item.argument, ".html");
    default:  // articles, and every action the engine does not know
      plan.articles.emplace(item.argument, opened);
      return Numbered("article", item.argument, ".html");
  }
}

// The one entry of the issue that holds the font, or the button bar.
EntryIndex EntryOfKind(EntryKind kind) {
  // Counts up from entry 0 to the first match, so the kind must be one that some index has, or the
  // loop finds no end.
  EntryIndex entry = 0;
  while (KindOfEntry(entry) != kind) ++entry;
  return entry;
}

// The reference points into the issue, which has to outlive its use.
const std::vector<uint8_t>& Entry(const ReadIssue& issue, EntryIndex entry) {
  if (entry >= issue.entries.size()) throw IssueError("entry " + std::to_string(entry) + ": none");
  return issue.entries[entry].expanded;
}

Picture PictureEntry(const ReadIssue& issue, EntryIndex entry) {
  TgaReading tga = ReadTga(Entry(issue, entry));
  if (!tga.picture) throw IssueError("entry " + std::to_string(entry) + ": " + tga.fault);
  return AsShown(std::move(*tga.picture));
}

// A box from 10,20 to 30,40 is written as 10,20,31,41.
std::string AreaCoords(const menutree::TextBox& box) {
  // A browser's rectangle ends before its second corner; the hotspot includes its edges.
  return std::to_string(box.left) + "," + std::to_string(box.top) + "," +
         std::to_string(box.right + 1) + "," + std::to_string(box.bottom + 1);
}

// The menu's page: its screen with an image map, and the same labels as a list of links.
std::string MenuPageHtml(TreePlan& plan, size_t record, const Picture& screen,
                         std::deque<size_t>& to_visit) {
  const menutree::MenuRecord& menu = plan.records[record];
  // A menu without a title takes the label that first opened it. That label is HTML already and
  // must not be escaped again, unlike the title from the record.
  const std::string title =
      menu.title.empty() ? plan.menus.at(record).label : IssueTextHtml(menu.title);
  const std::vector<menutree::TextBox> hotspots = MenuHotspots(menu);
  std::string areas, links;
  for (size_t i = 0; i < hotspots.size(); ++i) {
    // Hotspots and items go by the same index. The call does more than make a link: it enters the
    // opened page in the plan, so building this page is also what discovers the pages to come.
    const std::string href = Target(plan, record, menu.items[i], to_visit);
    const std::string label = IssueTextHtml(menu.items[i].label);
    areas += "<area shape=\"rect\" coords=\"" + AreaCoords(hotspots[i]) + "\" href=\"" + href +
             "\" alt=\"" + label + "\">\n";
    links += "<li><a href=\"" + href + "\">" + label + "</a></li>\n";
  }
  // The colour of the list of links is this screen's palette entry at the menu's text colour, so
  // that number has to lie within the palette.
  const std::string body = "<main>\n<h1 class=\"visually-hidden\">" + title +
                           "</h1>\n<div class=\"screen\"><img src=\"" + MenuPicture(record) +
                           "\" width=\"" + std::to_string(screen.width) + "\" height=\"" +
                           std::to_string(screen.height) + "\" usemap=\"#menu\" alt=\"" + title +
                           "\"></div>\n<map name=\"menu\">\n" + areas +
                           "</map>\n<nav class=\"labels\" aria-label=\"" + title +
                           "\" style=\"color: " + CssColour(screen.palette[menu.text_colour]) +
                           "\">\n<ul>\n" + links + "</ul>\n</nav>\n</main>\n";
  return HtmlPage({title, "menu", body});
}

std::string BackNav(const std::string& back) {
  return "<nav class=\"back\"><a href=\"" + back + "\">" + kBackLink + "</a></nav>\n";
}

// The label was escaped when Target stored it, so the title and the heading take it as it is.
std::string ArticlePageHtml(const Opened& opened, std::span<const uint8_t> text) {
  return HtmlPage({opened.label, "article",
                   "<header>\n" + BackNav(opened.back) + "<h1 class=\"c15\">" + opened.label +
                       "</h1>\n</header>\n<main>\n" + ArticleSections(text) + "</main>\n"});
}

std::string PicturePageHtml(const Opened& opened, const std::string& png, const Picture& picture) {
  return HtmlPage({opened.label, "picture",
                   "<main>\n<h1 class=\"visually-hidden\">" + opened.label +
                       "</h1>\n<div class=\"shown\"><img src=\"" + png + "\" width=\"" +
                       std::to_string(picture.width) + "\" height=\"" +
                       std::to_string(picture.height) + "\" alt=\"" + opened.label +
                       "\"></div>\n</main>\n" + BackNav(opened.back)});
}

// The text screen the program leaves behind: each 01h byte starts a new row.
std::string FarewellPageHtml(const std::string& label) {
  std::string rows;
  for (const uint8_t byte : menutree::FarewellText()) {
    // Whatever follows the end byte is dropped. The bytes before it are converted one at a time,
    // so that a row byte can become a line break instead of going through IssueTextHtml.
    if (byte == menutree::kFarewellEnd) break;
    rows += byte == menutree::kFarewellNextRow
                ? std::string("\n")
                : IssueTextHtml(std::string(1, static_cast<char>(byte)));
  }
  return HtmlPage({label, "farewell",
                   "<main>\n<h1 class=\"visually-hidden\">" + label +
                       "</h1>\n<div class=\"text-screen c15\">" + rows + "</div>\n</main>\n" +
                       BackNav(kTopPage)});
}

std::array<Rgb, kTextColourCount> ReaderColours(const ReadIssue& issue) {
  const Picture bar = PictureEntry(issue, EntryOfKind(EntryKind::kButtonBar));
  std::array<Rgb, kTextColourCount> colours;
  // The reader's text colours are the first kTextColourCount of the button bar's palette; the
  // stylesheet is made from them.
  std::copy_n(bar.palette.begin(), kTextColourCount, colours.begin());
  return colours;
}

const std::vector<uint8_t>& FontEntry(const ReadIssue& issue) {
  const std::vector<uint8_t>& font = Entry(issue, EntryOfKind(EntryKind::kFont));
  // Checked once here, before the font goes into the menu screens and the web font.
  if (font.size() != kFontEntrySize) throw IssueError("the font entry is not 4,096 bytes");
  return font;
}

void AddMenus(const ReadIssue& issue, std::span<const uint8_t> font, TreePlan& plan,
              std::vector<EditionFile>& files) {
  std::deque<size_t> to_visit = {RecordAt(plan.records, menutree::kTopMenuPosition)};
  // Entered before the loop with an empty back page and label: an item that leads to the top menu
  // then finds it known and does not queue it again, and MenuPageHtml can look it up.
  plan.menus.emplace(to_visit.front(), Opened{});
  while (!to_visit.empty()) {
    const size_t record = to_visit.front();
    to_visit.pop_front();
    const menutree::MenuRecord& menu = plan.records[record];
    const Picture screen = MenuScreen(PictureEntry(issue, menu.picture), font, menu);
    // Making the page queues the sub-menus that it is the first to open, so the menus come out
    // breadth first and the loop ends when no new one turns up.
    files.push_back({MenuPage(record), TextBytes(MenuPageHtml(plan, record, screen, to_visit))});
    files.push_back({MenuPicture(record), EncodeIndexedPng(screen)});
  }
}

// Every file into the folder, which exists; false if any could not be written whole.
bool WriteFiles(const std::filesystem::path& folder, const std::vector<EditionFile>& files) {
  for (const EditionFile& file : files) {
    std::ofstream out(folder / file.name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.bytes.data()),
              static_cast<std::streamsize>(file.bytes.size()));
    out.flush();
    // Stops at the first failure; the caller removes the folder with whatever was written.
    if (!out) return false;
  }
  return true;
}

}  // namespace

std::vector<EditionFile> MakeHtmlEdition(std::span<const uint8_t> file) {
  const ReadIssue issue = ReadPlayableIssue(file, "");
  TreePlan plan;
  plan.records = menutree::ReadBuiltInMenuTree();
  const std::vector<uint8_t>& font = FontEntry(issue);
  std::vector<EditionFile> files;
  // Must come before the loops below: only by making the menu pages does the plan learn of the
  // articles, pictures and farewell that they link to.
  AddMenus(issue, font, plan, files);
  for (const auto& [entry, opened] : plan.articles) {
    files.push_back({Numbered("article", entry, ".html"),
                     TextBytes(ArticlePageHtml(opened, Entry(issue, entry)))});
  }
  for (const auto& [entry, opened] : plan.pictures) {
    const Picture picture = PictureEntry(issue, entry);
    const std::string png = Numbered("picture", entry, ".png");
    files.push_back(
        {Numbered("picture", entry, ".html"), TextBytes(PicturePageHtml(opened, png, picture))});
    files.push_back({png, EncodeIndexedPng(picture)});
  }
  if (plan.farewell)
    files.push_back({kFarewellPage, TextBytes(FarewellPageHtml(plan.farewell->label))});
  files.push_back({"pelko.css", TextBytes(EditionStylesheet(ReaderColours(issue), WebFont(font)))});
  return files;
}

void WriteHtmlEdition(std::span<const uint8_t> file, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) throw IssueError(": cannot make the folder");  // as extract says
  const fs::path target = fs::absolute(folder).lexically_normal();
  // A trailing slash leaves no file name: /tmp/out/ has to become /tmp/out, or the parent used
  // below would be the target itself.
  const fs::path place = target.has_filename() ? target : target.parent_path();
  std::error_code error;
  if (fs::exists(place, error) && !(fs::is_directory(place, error) && fs::is_empty(place, error))) {
    throw IssueError(folder.string() + ": exists and is not an empty folder");
  }
  // The edition is made in memory before any folder is, so an issue that the program refuses
  // leaves nothing on disk.
  const std::vector<EditionFile> files = MakeHtmlEdition(file);

  fs::create_directories(place.parent_path(), error);
  // Made exclusively under a name no one can guess: a folder placed there beforehand is not
  // written into.
  const fs::path temporary =
      UnusedNameBeside(place.parent_path() / ("." + place.filename().string()),
                       [](const fs::path& name) { return mkdir(name.c_str(), 0777) == 0; });
  if (temporary.empty()) throw IssueError(folder.string() + ": cannot make the folder");
  const bool written = WriteFiles(temporary, files);
  // The temporary folder shares the target's parent, and the rename may replace the empty folder
  // that the check above let through. The call also sets error anew, so a value left by
  // create_directories does not count.
  if (written) fs::rename(temporary, place, error);
  if (!written || error) {
    fs::remove_all(temporary, error);
    throw IssueError(folder.string() + ": cannot write");
  }
}

}  // namespace pelko::issue
