// The cover, the table of contents and the article sequence: plain pages of links in the
// edition's font, the cover's pictures at 4:3 like every other screen.
#include "tools/issue/edition/html_contents.h"

#include "tools/issue/edition/html_markup.h"

namespace pelko::issue {
namespace {

// Nothing is escaped here, so href and text must already be fit for HTML. The attributes need a
// leading space, as they directly follow the tag name.
std::string Link(const PageLink& link, const std::string& attributes = "") {
  return "<a" + attributes + " href=\"" + link.href + "\">" + link.text + "</a>";
}

}  // namespace

std::string CoverPageHtml(const std::string& title, std::span<const std::string> pictures,
                          const std::string& top_menu, const EditionWords& words,
                          const PageParts& head) {
  const std::string top_menu_link(words.top_menu), contents(words.contents);
  std::string images;
  for (const std::string& picture : pictures) {
    // The title says what the cover is; its pictures add no words to it.
    images += "<img src=\"" + picture + "\" width=\"320\" height=\"200\" alt=\"\">\n";
  }
  // Of head only the description and the canonical address are used; the other parts are set here,
  // so a caller can leave them empty, as CoverHtml does.
  return HtmlPage(
      {words.lang, title, "cover",
       "<main>\n<h1 class=\"c15\">" + title + "</h1>\n<nav class=\"ways-in\" aria-label=\"" +
           title + "\">\n<ul>\n<li>" + Link({top_menu, top_menu_link}) + "</li>\n<li>" +
           Link({kContentsPage, contents}) +
           "</li>\n</ul>\n</nav>\n<div class=\"intro-pictures\">\n" + images + "</div>\n</main>\n",
       head.description, head.canonical});
}

// The sections must be complete by now, so MakeHtmlEdition calls this only after AddMenus has
// filled them.
std::string ContentsPageHtml(std::span<const ContentsSection> sections, const std::string& top_menu,
                             const EditionWords& words, const PageParts& head) {
  const std::string contents(words.contents);
  std::string body = "<header>\n<nav class=\"back\" aria-label=\"" + contents + "\">" +
                     Link({kCoverPage, std::string(words.cover)}) + " " +
                     Link({top_menu, std::string(words.top_menu)}) + "</nav>\n<h1 class=\"c15\">" +
                     contents + "</h1>\n</header>\n<main>\n";
  for (const ContentsSection& section : sections) {
    // A menu may open only sub-menus, pictures or articles already listed under an earlier menu.
    // Its section is then empty and would show a heading over an empty list.
    if (section.articles.empty()) continue;
    body += "<section>\n<h2 class=\"c15\">" + Link(section.menu) + "</h2>\n<ul>\n";
    for (const PageLink& article : section.articles) body += "<li>" + Link(article) + "</li>\n";
    body += "</ul>\n</section>\n";
  }
  return HtmlPage(
      {words.lang, contents, "contents", body + "</main>\n", head.description, head.canonical});
}

// A null neighbour leaves its link out, while the contents link is there in either case. An
// article alone in the table thus gets just that one link.
std::string SequenceNav(const PageLink* previous, const PageLink* next, const EditionWords& words) {
  std::string links;
  if (previous) {
    links += Link({previous->href, std::string(words.previous) + previous->text}, " rel=\"prev\"");
  }
  links += Link({kContentsPage, std::string(words.contents)}, " class=\"to-contents\"");
  if (next) {
    // The arrow is added after the title because words.next holds only what precedes it, while
    // words.previous brings its own arrow.
    links += Link({next->href, std::string(words.next) + next->text + " &gt;"}, " rel=\"next\"");
  }
  return "<nav class=\"sequence\" aria-label=\"" + std::string(words.articles) + "\">\n" + links +
         "\n</nav>\n";
}

}  // namespace pelko::issue
