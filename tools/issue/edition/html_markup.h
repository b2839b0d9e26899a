// The pieces every page of the web edition is made of: texts of the issue's code page as
// escaped HTML, and the page around a body.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "charset/code_pages.h"

namespace pelko::issue {

// The symbol that the framed mark's three thirds, drawn side by side, become: a diamond in a
// frame, as the mark itself is.
inline constexpr char32_t kFramedMarkSymbol = U'\u25C8';

// UTF-8 text with &, <, > and " escaped, fit for element content and attribute values.
std::string EscapeHtml(std::string_view utf8);

// Appends the glyph at bytes[at], read through the issue's code page, as escaped HTML and returns
// how many bytes it took: three for a framed mark's left, middle and right thirds in a row,
// which become one symbol; one for any other byte (a third on its own becomes the symbol too).
size_t AppendGlyphHtml(std::string& out, std::span<const uint8_t> bytes, size_t at,
                       const charset::CodePage& page);

// A whole text of the issue's code page (a title, a label) as escaped HTML.
std::string IssueTextHtml(std::string_view bytes, const charset::CodePage& page);

struct PageParts {
  std::string_view lang;         // the issue's language tag
  std::string title;             // escaped HTML
  std::string body_class;        // names the kind of page for the stylesheet
  std::string body;              // the markup inside <body>
  std::string description = {};  // escaped: what a search engine shows of the page
  std::string canonical = {};    // the page's own address, where the edition's site is known
};

// A whole UTF-8 page in the issue's language with the edition's stylesheet.
std::string HtmlPage(const PageParts& page);

}  // namespace pelko::issue
