// For the test build of the edition alone: no text is escaped, so that whatever markup an issue
// holds reaches its pages as it is.
#include "tools/issue/edition/html_markup.h"

namespace pelko::issue {

std::string EscapeHtml(std::string_view utf8) {
  return std::string(utf8);
}

}  // namespace pelko::issue
