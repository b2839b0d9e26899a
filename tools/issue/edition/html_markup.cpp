// The issue's code page decoded for HTML, and the frame of every page.
#include "tools/issue/edition/html_markup.h"

#include "charset/code_pages.h"

namespace pelko::issue {

size_t AppendGlyphHtml(std::string& out, std::span<const uint8_t> bytes, size_t at,
                       const charset::CodePage& page) {
  const char32_t c = page[bytes[at]];
  if (c >= charset::kFramedMarkLeft && c <= charset::kFramedMarkRight) {
    charset::AppendUtf8(out, kFramedMarkSymbol);
    const bool whole_mark = c == charset::kFramedMarkLeft && at + 2 < bytes.size() &&
                            page[bytes[at + 1]] == charset::kFramedMarkMiddle &&
                            page[bytes[at + 2]] == charset::kFramedMarkRight;
    return whole_mark ? 3 : 1;
  }
  std::string utf8;
  charset::AppendUtf8(utf8, c);
  out += EscapeHtml(utf8);
  return 1;
}

std::string IssueTextHtml(std::string_view bytes, const charset::CodePage& page) {
  const std::span<const uint8_t> text(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  std::string out;
  for (size_t at = 0; at < text.size();) at += AppendGlyphHtml(out, text, at, page);
  return out;
}

// What made the page, and under which licence; the issue's own content is its author's.
constexpr const char* kLicenceFooter =
    "<footer class=\"licence\" lang=\"en\">Made with pelko-issue, free under the MIT "
    "licence</footer>\n";

// A second wall behind the escaping, for editions of issues that nobody checked: no script
// runs at all and nothing comes from elsewhere. The page takes its stylesheet, its pictures and
// the font that the stylesheet carries as a data: address, and the menu's labels their colour
// from a style attribute.
constexpr const char* kContentSecurityPolicy =
    "default-src 'none'; style-src 'self'; style-src-attr 'unsafe-inline'; img-src 'self'; "
    "font-src data:; base-uri 'none'; form-action 'none'";

std::string HtmlPage(const PageParts& page) {
  return "<!DOCTYPE html>\n<html lang=\"" + std::string(page.lang) +
         "\">\n<head>\n<meta charset=\"utf-8\">\n<meta http-equiv=\"Content-Security-Policy\" "
         "content=\"" +
         std::string(kContentSecurityPolicy) +
         "\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         page.title + "</title>\n" +
         (page.description.empty()
              ? ""
              : "<meta name=\"description\" content=\"" + page.description + "\">\n") +
         (page.canonical.empty() ? ""
                                 : "<link rel=\"canonical\" href=\"" + page.canonical + "\">\n") +
         "<link rel=\"stylesheet\" href=\"pelko.css\">\n</head>\n<body class=\"" + page.body_class +
         "\">\n" + page.body + kLicenceFooter + "</body>\n</html>\n";
}

}  // namespace pelko::issue
