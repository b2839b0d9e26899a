// The web edition's own words in each language that has them: the links, headings and page
// numbers around the issue's texts, and the tag its pages give as their lang.
#pragma once

#include <string>
#include <string_view>

namespace pelko::issue {

struct EditionWords {
  std::string_view lang;  // the issue's own tag
  std::string_view back, cover, top_menu, contents, articles, previous, next;  // escaped HTML
  std::string_view page_id;  // an article page's section id before its number
  std::string (*page_number)(int number);
  std::string_view play = {};  // escaped HTML: the link to the place in the live magazine
};

// The words for a language tag, by its primary subtag; throws IssueError for a language that has
// none.
EditionWords EditionWordsFor(std::string_view language);

}  // namespace pelko::issue
