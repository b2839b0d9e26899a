// Escaping for HTML, in a file of its own so that a test build can put one that escapes nothing
// in its place and show that the pages' Content-Security-Policy holds without it.
#include "tools/issue/edition/html_markup.h"

namespace pelko::issue {

std::string EscapeHtml(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace pelko::issue
