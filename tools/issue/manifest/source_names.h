// The names extract gives the sources: each entry's number, then the label that opens it in the
// menu tree, so that an author finds an article by its title ("029-a-humor-rovat.txt").
#pragma once

#include <map>
#include <string>
#include <vector>

#include "issue_format/menu_records.h"

namespace pelko::issue {

// The longest name part after the number: enough for a few words of a label.
inline constexpr size_t kLongestNamePart = 24;

// A label in the code page numbered code_page (charset::IssueTextPage) as a short ASCII name
// part: letters lower case, Hungarian, Polish (and other Latin) accents dropped, every run of
// anything else one '-', none at either end, cut at a '-' to at most kLongestNamePart
// characters. Empty for a label without letters or digits.
std::string NamePart(const std::string& label, int code_page);

// For each entry that the tree opens, the label that first opens it, walking the tree from the
// top menu: an article's or a picture's item, and for a menu's picture the item that opens the
// menu (the top menu's its title).
std::map<int, std::string> OpeningLabels(const std::vector<menutree::MenuRecord>& records);

}  // namespace pelko::issue
