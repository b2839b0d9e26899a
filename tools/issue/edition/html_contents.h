// The edition's ways in besides the menus: the cover made of the intro's pictures, the table of
// contents, and the links from each article to the one before and after it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "tools/issue/edition/edition_words.h"
#include "tools/issue/edition/html_markup.h"

namespace pelko::issue {

inline constexpr const char* kCoverPage = "index.html";
inline constexpr const char* kContentsPage = "contents.html";

// A link: where it leads and its text (escaped HTML).
struct PageLink {
  std::string href;
  std::string text;
};

// A menu with the articles that the edition first reaches from it, in the menu's order.
struct ContentsSection {
  PageLink menu;  // its page, and its title (or the label that opens it)
  std::vector<PageLink> articles;
};

// The cover: the magazine's title, its pictures (PNG files of 320x200) in order, and links into
// the top menu and to the table of contents.
// head: the page's description and canonical address (PageParts).
std::string CoverPageHtml(const std::string& title, std::span<const std::string> pictures,
                          const std::string& top_menu, const EditionWords& words,
                          const PageParts& head = {});

// Every article under its menu's title, the sections in the order given.
std::string ContentsPageHtml(std::span<const ContentsSection> sections, const std::string& top_menu,
                             const EditionWords& words, const PageParts& head = {});

// The links below an article to the articles before and after it in the table of contents,
// and to the table itself; the first article has no previous one, the last no next one.
std::string SequenceNav(const PageLink* previous, const PageLink* next, const EditionWords& words);

}  // namespace pelko::issue
