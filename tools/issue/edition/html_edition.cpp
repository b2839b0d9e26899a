// The edition follows the tree from the top menu, depth first: each menu a page with its screen
// as a PNG and an image map of its hotspots, each label leading where it leads in the magazine.
// The articles in the order the walk first reaches them make the table of contents.
#include "tools/issue/edition/html_edition.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>

#include "issue_format/article_pages.h"
#include "issue_format/built_in_issue.h"
#include "issue_format/edition_pages.h"
#include "issue_format/entry_kinds.h"
#include "issue_format/overlay_layout.h"
#include "tools/issue/edition/html_article.h"
#include "tools/issue/edition/html_contents.h"
#include "tools/issue/edition/html_font.h"
#include "tools/issue/edition/html_markup.h"
#include "tools/issue/edition/html_screens.h"
#include "tools/issue/edition/html_style.h"
#include "tools/issue/file/issue_file.h"
#include "tools/issue/file/issue_tree.h"
#include "tools/issue/sources/files.h"
#include "tools/issue/sources/png_files.h"

namespace pelko::issue {
namespace {

using EntryIndex = uint16_t;
constexpr const char* kFarewellPage = "farewell.html";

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
  EditionWords words;
  const charset::CodePage* page = &charset::IssueCodePage();  // the issue's texts' code page
  EditionAddresses addresses;
  places::PlaceTree tree;
  std::map<std::string, places::Place> places;  // the first place of each page, by its name
  std::vector<menutree::MenuRecord> records;
  size_t top = 0;
  std::map<size_t, Opened> menus;                 // by record index; the top menu has no back page
  std::map<size_t, std::vector<size_t>> openers;  // by record index: each menu that opens it
  std::map<EntryIndex, Opened> articles, pictures;
  std::optional<Opened> farewell;         // opened by the top menu's back item
  std::vector<ContentsSection> contents;  // each menu in the walk's order
};

size_t RecordAt(const std::vector<menutree::MenuRecord>& records, uint16_t position) {
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].position == position) return i;
  }
  throw IssueError("menu tree: no record at " + std::to_string(position));
}

std::string MenuPage(size_t record) {
  return places::EditionMenuPage(record);
}

std::string PicturePng(EntryIndex entry) {
  return Numbered("picture", entry, ".png");
}

std::string ArticlePage(EntryIndex entry) {
  return places::EditionArticlePage(entry);
}

std::string MenuPicture(size_t record) {
  return "menu-" + std::to_string(record + 1) + ".png";
}

// Where the back items of a sub-menu that several menus open lead: to the list of the ways
// back on its own page, since the magazine goes back to whichever menu it came from.
constexpr const char* kWaysBack = "ways-back";

// Where a hotspot of this menu leads; registers the pictures and articles it opens, and the
// articles in the menu's section of the contents.
std::string Target(TreePlan& plan, size_t record, const menutree::ItemRecord& item) {
  const Opened opened{MenuPage(record), IssueTextHtml(item.label, *plan.page)};
  switch (menutree::KindOfAction(item.action)) {
    case menutree::ActionKind::kBack:
      if (record != plan.top) {
        if (plan.openers.at(record).size() > 1) return std::string("#") + kWaysBack;
        return plan.menus.at(record).back;
      }
      if (!plan.farewell) plan.farewell = opened;
      return kFarewellPage;
    case menutree::ActionKind::kSubMenu:
      return MenuPage(RecordAt(plan.records, item.argument));
    case menutree::ActionKind::kPicture:
      plan.pictures.emplace(item.argument, opened);
      return places::EditionPicturePage(item.argument);
    case menutree::ActionKind::kArticle:  // and every action the engine does not know
      break;
  }
  if (plan.articles.emplace(item.argument, opened).second)
    plan.contents.back().articles.push_back({ArticlePage(item.argument), opened.label});
  return ArticlePage(item.argument);
}

// The one entry of the issue that holds the font, or the button bar.
EntryIndex EntryOfKind(EntryKind kind) {
  EntryIndex entry = 0;
  while (KindOfEntry(entry) != kind) ++entry;
  return entry;
}

const std::vector<uint8_t>& Entry(const ReadIssue& issue, EntryIndex entry) {
  const ReadEntry* read = issue.InSlot(entry);
  if (!read) throw IssueError("entry " + std::to_string(entry) + ": none");
  return read->expanded;
}

// As the program shows it, which reads the colours and pixels from their places whatever the
// header says. The entry has the size of a picture or of the button bar.
Picture PictureEntry(const ReadIssue& issue, EntryIndex entry) {
  const std::vector<uint8_t>& bytes = Entry(issue, entry);
  const bool bar = bytes.size() == kButtonBarEntrySize;
  if (!bar && bytes.size() != kPictureEntrySize)
    throw IssueError("entry " + std::to_string(entry) + ": not a picture");
  return AsShown(
      PictureAsStored(bytes, bar ? kBarWidth : kPictureWidth, bar ? kBarHeight : kPictureHeight));
}

std::string AreaCoords(const menutree::TextBox& box) {
  // A browser's rectangle ends before its second corner; the hotspot includes its edges.
  return std::to_string(box.left) + "," + std::to_string(box.top) + "," +
         std::to_string(box.right + 1) + "," + std::to_string(box.bottom + 1);
}

// A URL's characters beyond the unreserved ones as %XX of their UTF-8 bytes.
std::string PercentEncoded(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : utf8) {
    const auto byte = static_cast<uint8_t>(c);
    if (std::isalnum(byte) != 0 && byte < 0x80) {
      out += c;
    } else if (c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return out;
}

// The link to the place in the live magazine, where the edition is given its page.
std::string PlayLink(const TreePlan& plan, const places::Place& place) {
  if (plan.addresses.play.empty()) return "";
  const std::string href =
      plan.addresses.play + "#open=" + PercentEncoded(places::LabelPath(plan.tree, place));
  return "<p class=\"play\"><a href=\"" + EscapeHtml(href) + "\">" + std::string(plan.words.play) +
         "</a></p>\n";
}

std::string PlayLinkOf(const TreePlan& plan, const std::string& page) {
  const auto at = plan.places.find(page);
  return at == plan.places.end() ? "" : PlayLink(plan, at->second);
}

// The page's address where the edition's folder on the web is given.
std::string Canonical(const TreePlan& plan, const std::string& page) {
  const std::string& site = plan.addresses.site;
  if (site.empty()) return "";
  return EscapeHtml(site + (site.back() == '/' ? "" : "/") + page);
}

// What a search engine shows of a menu: its title and its labels.
std::string MenuDescription(const menutree::MenuRecord& menu, const std::string& title,
                            const charset::CodePage& page) {
  std::string labels;
  for (const menutree::ItemRecord& item : menu.items) {
    if (menutree::KindOfAction(item.action) == menutree::ActionKind::kBack) continue;
    labels += (labels.empty() ? "" : ", ") + IssueTextHtml(item.label, page);
  }
  return title.empty() ? labels : title + ": " + labels;
}

constexpr size_t kDescriptionBytes = 160;

// A menu's title, or for one without the label that first opens it.
std::string MenuTitle(const TreePlan& plan, size_t record) {
  const menutree::MenuRecord& menu = plan.records[record];
  return menu.title.empty() ? plan.menus.at(record).label : IssueTextHtml(menu.title, *plan.page);
}

// On the page of a sub-menu that several menus open: a link back to each of them.
std::string WaysBackNav(const TreePlan& plan, size_t record) {
  const std::vector<size_t>& openers = plan.openers.at(record);
  if (record == plan.top || openers.size() < 2) return {};
  std::string links;
  for (const size_t opener : openers) {
    links += "<li><a href=\"" + MenuPage(opener) + "\">" + MenuTitle(plan, opener) + "</a></li>\n";
  }
  return "<nav class=\"back\" id=\"" + std::string(kWaysBack) + "\" aria-label=\"" +
         std::string(plan.words.back) + "\">\n<ul>\n" + links + "</ul>\n</nav>\n";
}

// The menu's page: its screen with an image map, and the same labels as a list of links.
std::string MenuPageHtml(TreePlan& plan, size_t record, const Picture& screen) {
  const menutree::MenuRecord& menu = plan.records[record];
  const std::string title = MenuTitle(plan, record);
  plan.contents.push_back({{MenuPage(record), title}, {}});
  const std::vector<menutree::TextBox> hotspots = MenuHotspots(menu);
  std::string areas, links;
  for (size_t i = 0; i < hotspots.size(); ++i) {
    const std::string href = Target(plan, record, menu.items[i]);
    const std::string label = IssueTextHtml(menu.items[i].label, *plan.page);
    areas += "<area shape=\"rect\" coords=\"" + AreaCoords(hotspots[i]) + "\" href=\"" + href +
             "\" alt=\"" + label + "\">\n";
    links += "<li><a href=\"" + href + "\">" + label + "</a></li>\n";
  }
  const std::string body =
      "<main>\n<h1 class=\"visually-hidden\">" + title +
      "</h1>\n<div class=\"screen\"><img src=\"" + MenuPicture(record) + "\" width=\"" +
      std::to_string(screen.width) + "\" height=\"" + std::to_string(screen.height) +
      "\" usemap=\"#menu\" alt=\"" + title + "\"></div>\n<map name=\"menu\">\n" + areas +
      "</map>\n<nav class=\"labels\" aria-label=\"" + title +
      "\" style=\"color: " + CssColour(screen.palette[menu.text_colour]) + "\">\n<ul>\n" + links +
      "</ul>\n</nav>\n</main>\n" + WaysBackNav(plan, record) + PlayLinkOf(plan, MenuPage(record));
  return HtmlPage({plan.words.lang, title, "menu", body, MenuDescription(menu, title, *plan.page),
                   Canonical(plan, MenuPage(record))});
}

std::string BackNav(const std::string& back, const EditionWords& words) {
  return "<nav class=\"back\"><a href=\"" + back + "\">" + std::string(words.back) + "</a></nav>\n";
}

// Each of the reader's pages links to that page in the live magazine.
std::string ArticlePageHtml(const TreePlan& plan, EntryIndex entry, const Opened& opened,
                            std::span<const uint8_t> text, const std::string& sequence) {
  const std::string page = ArticlePage(entry);
  std::vector<std::string> play_links;
  if (const auto at = plan.places.find(page); at != plan.places.end()) {
    for (size_t number = 1; number <= ArticlePageStarts(text).size(); ++number)
      play_links.push_back(PlayLink(plan, {at->second.items, number}));
  }
  const EditionWords& words = plan.words;
  return HtmlPage(
      {words.lang, opened.label, "article",
       "<header>\n" + BackNav(opened.back, words) + "<h1 class=\"c15\">" + opened.label +
           "</h1>\n</header>\n<main>\n" + ArticleSections(text, words, *plan.page, play_links) +
           "</main>\n" + sequence,
       EscapeHtml(ArticleOpening(text, kDescriptionBytes, *plan.page)), Canonical(plan, page)});
}

// As in the magazine, where any click leaves the picture, the picture itself leads back.
std::string PicturePageHtml(const TreePlan& plan, EntryIndex entry, const Opened& opened,
                            const Picture& picture) {
  const EditionWords& words = plan.words;
  const std::string png = PicturePng(entry), page = places::EditionPicturePage(entry);
  return HtmlPage({words.lang, opened.label, "picture",
                   "<main>\n<h1 class=\"visually-hidden\">" + opened.label +
                       "</h1>\n<div class=\"shown\"><a href=\"" + opened.back + "\"><img src=\"" +
                       png + "\" width=\"" + std::to_string(picture.width) + "\" height=\"" +
                       std::to_string(picture.height) + "\" alt=\"" + opened.label +
                       "\"></a></div>\n</main>\n" + BackNav(opened.back, words) +
                       PlayLinkOf(plan, page),
                   opened.label, Canonical(plan, page)});
}

// The text screen the program leaves behind: each 01h byte starts a new row.
std::string FarewellPageHtml(const TreePlan& plan, std::span<const uint8_t> farewell) {
  const EditionWords& words = plan.words;
  const std::string& label = plan.farewell->label;
  std::string rows;
  for (const uint8_t byte : farewell) {
    if (byte == kFarewellEnd) break;
    rows += byte == kFarewellNextRow
                ? std::string("\n")
                : IssueTextHtml(std::string(1, static_cast<char>(byte)), *plan.page);
  }
  return HtmlPage({words.lang, label, "farewell",
                   "<main>\n<h1 class=\"visually-hidden\">" + label +
                       "</h1>\n<div class=\"text-screen c15\">" + rows + "</div>\n</main>\n" +
                       BackNav(MenuPage(plan.top), words),
                   rows.substr(0, rows.find('\n')), Canonical(plan, kFarewellPage)});
}

std::array<Rgb, kTextColourCount> ReaderColours(const ReadIssue& issue) {
  const Picture bar = PictureEntry(issue, EntryOfKind(EntryKind::kButtonBar));
  std::array<Rgb, kTextColourCount> colours;
  std::copy_n(bar.palette.begin(), kTextColourCount, colours.begin());
  return colours;
}

const std::vector<uint8_t>& FontEntry(const ReadIssue& issue) {
  const std::vector<uint8_t>& font = Entry(issue, EntryOfKind(EntryKind::kFont));
  if (font.size() != kFontEntrySize) throw IssueError("the font entry is not 4,096 bytes");
  return font;
}

// The menus the tree reaches in the edition's order: depth first, each menu's sub-menus in its
// order (the menus a page opens first are pushed last to first, so that the first of them comes
// next), each with the first label that opens it and every menu that opens it.
std::vector<size_t> PlanMenus(TreePlan& plan) {
  plan.menus.emplace(plan.top, Opened{});
  plan.openers[plan.top];
  std::vector<size_t> order, to_visit = {plan.top}, opened_menus;
  while (!to_visit.empty()) {
    const size_t record = to_visit.back();
    to_visit.pop_back();
    order.push_back(record);
    opened_menus.clear();
    for (const menutree::ItemRecord& item : plan.records[record].items) {
      if (menutree::KindOfAction(item.action) != menutree::ActionKind::kSubMenu) continue;
      const size_t target = RecordAt(plan.records, item.argument);
      std::vector<size_t>& openers = plan.openers[target];
      if (std::find(openers.begin(), openers.end(), record) == openers.end()) {
        openers.push_back(record);
      }
      if (plan.menus
              .emplace(target, Opened{MenuPage(record), IssueTextHtml(item.label, *plan.page)})
              .second) {
        opened_menus.push_back(target);
      }
    }
    to_visit.insert(to_visit.end(), opened_menus.rbegin(), opened_menus.rend());
  }
  return order;
}

void AddMenus(const ReadIssue& issue, std::span<const uint8_t> font, TreePlan& plan,
              std::vector<EditionFile>& files) {
  for (const size_t record : PlanMenus(plan)) {
    const menutree::MenuRecord& menu = plan.records[record];
    const Picture screen = MenuScreen(PictureEntry(issue, menu.picture), font, menu);
    files.push_back({MenuPage(record), TextBytes(MenuPageHtml(plan, record, screen))});
    files.push_back({MenuPicture(record), EncodeIndexedPng(screen)});
  }
}

// Each article's page, with links to its neighbours in the table of contents.
void AddArticles(const ReadIssue& issue, const TreePlan& plan, std::vector<EditionFile>& files) {
  std::vector<const PageLink*> order;
  for (const ContentsSection& section : plan.contents) {
    for (const PageLink& article : section.articles) order.push_back(&article);
  }
  for (const auto& [entry, opened] : plan.articles) {
    const std::string page = ArticlePage(entry);
    const auto at = std::find_if(order.begin(), order.end(),
                                 [&](const PageLink* link) { return link->href == page; });
    const PageLink* previous = at == order.begin() ? nullptr : *(at - 1);
    const PageLink* next = at + 1 == order.end() ? nullptr : *(at + 1);
    files.push_back({page, TextBytes(ArticlePageHtml(plan, entry, opened, Entry(issue, entry),
                                                     SequenceNav(previous, next, plan.words)))});
  }
}

// The full-screen pictures' pages, and the PNG of every picture that a page shows whole.
void AddPictures(const ReadIssue& issue, const TreePlan& plan,
                 std::span<const EntryIndex> cover_pictures, std::vector<EditionFile>& files) {
  std::map<EntryIndex, Picture> shown;
  for (const auto& [entry, opened] : plan.pictures) {
    const Picture& picture = shown.emplace(entry, PictureEntry(issue, entry)).first->second;
    files.push_back({places::EditionPicturePage(entry),
                     TextBytes(PicturePageHtml(plan, entry, opened, picture))});
  }
  for (const EntryIndex entry : cover_pictures) shown.emplace(entry, PictureEntry(issue, entry));
  for (const auto& [entry, picture] : shown)
    files.push_back({PicturePng(entry), EncodeIndexedPng(picture)});
}

std::string CoverHtml(const TreePlan& plan, std::span<const EntryIndex> pictures) {
  const menutree::MenuRecord& top = plan.records[plan.top];
  const std::string title = top.title.empty() ? "PELKO" : IssueTextHtml(top.title, *plan.page);
  std::vector<std::string> pngs;
  for (const EntryIndex entry : pictures) pngs.push_back(PicturePng(entry));
  return CoverPageHtml(
      title, pngs, MenuPage(plan.top), plan.words,
      {{}, {}, {}, {}, MenuDescription(top, title, *plan.page), Canonical(plan, kCoverPage)});
}

// Every article's label under the table's heading.
std::string ContentsDescription(const TreePlan& plan) {
  std::string labels;
  for (const ContentsSection& section : plan.contents) {
    for (const PageLink& article : section.articles)
      labels += (labels.empty() ? "" : ", ") + article.text;
  }
  return std::string(plan.words.contents) + ": " + labels;
}

}  // namespace

// Which place each page of the edition shows first, as the edition's walk reaches it.
void FindPlaces(const ReadIssue& issue, TreePlan& plan) {
  plan.tree = {plan.records,
               [&issue](uint16_t entry) { return ArticlePageStarts(Entry(issue, entry)).size(); },
               issue.words.code_page};
  for (const places::Place& place : places::FirstPlaces(plan.tree))
    plan.places.emplace(places::EditionPageOf(plan.tree, place), place);
}

std::vector<EditionFile> MakeHtmlEdition(std::span<const uint8_t> file,
                                         const EditionAddresses& addresses) {
  const ReadIssue issue = ReadPlayableIssue(file, "");
  TreePlan plan;
  plan.words = EditionWordsFor(issue.words.language);
  plan.page = &charset::IssueTextPage(issue.words.code_page);
  // The issue's own tree and farewell text where it has them, else the built-in ones.
  const ReadEntry* own_farewell = issue.InSlot(kFarewellTextSlot);
  plan.records = MenuRecordsOf(issue);
  const std::vector<uint8_t>& font = FontEntry(issue);
  const std::span<const EntryIndex> cover_pictures = kIntroPictures;
  plan.top = RecordAt(plan.records, menutree::kTopMenuPosition);
  plan.addresses = addresses;
  FindPlaces(issue, plan);
  std::vector<EditionFile> files = {{kCoverPage, TextBytes(CoverHtml(plan, cover_pictures))}};
  AddMenus(issue, font, plan, files);
  files.push_back(
      {kContentsPage,
       TextBytes(ContentsPageHtml(
           plan.contents, MenuPage(plan.top), plan.words,
           {{}, {}, {}, {}, ContentsDescription(plan), Canonical(plan, kContentsPage)}))});
  AddArticles(issue, plan, files);
  AddPictures(issue, plan, cover_pictures, files);
  if (plan.farewell) {
    const std::vector<uint8_t> farewell =
        own_farewell ? own_farewell->expanded : ProgramTextIn(kFarewellText, issue.words.code_page);
    files.push_back({kFarewellPage, TextBytes(FarewellPageHtml(plan, farewell))});
  }
  files.push_back(
      {"pelko.css", TextBytes(EditionStylesheet(ReaderColours(issue), WebFont(font, *plan.page)))});
  return files;
}

void WriteHtmlEdition(std::span<const uint8_t> file, const std::filesystem::path& folder,
                      const EditionAddresses& addresses) {
  RefuseUnlessNewFolder(folder);  // before the edition is made
  const std::vector<EditionFile> files = MakeHtmlEdition(file, addresses);
  std::vector<FolderFile> whole;
  for (const EditionFile& edition_file : files)
    whole.push_back({edition_file.name, edition_file.bytes});
  WriteNewFolder(folder, whole);
}

}  // namespace pelko::issue
