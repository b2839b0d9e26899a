// Counting the dots of each line outside TOML's strings and comments.
#include "tools/issue/key_depth.h"

namespace pelko::issue {
namespace {

constexpr std::string_view kMultiLineBasic = "\"\"\"";
constexpr std::string_view kMultiLineLiteral = "'''";

// Where the string that opens at `at` ends (past its closing quote), or the text's end.
size_t StringEnd(std::string_view text, size_t at) {
  for (const std::string_view quotes : {kMultiLineBasic, kMultiLineLiteral}) {
    if (text.substr(at, quotes.size()) != quotes) continue;
    const bool escapes = quotes == kMultiLineBasic;
    for (size_t k = at + quotes.size(); k < text.size(); ++k) {
      if (escapes && text[k] == '\\')
        ++k;
      else if (text.substr(k, quotes.size()) == quotes)
        return k + quotes.size();
    }
    return text.size();
  }
  const char quote = text[at];
  for (size_t k = at + 1; k < text.size() && text[k] != '\n'; ++k) {
    if (quote == '"' && text[k] == '\\')
      ++k;
    else if (text[k] == quote)
      return k + 1;
  }
  return text.size();  // an unclosed string: the parser says so
}

}  // namespace

std::optional<size_t> LineWithTooManyDots(std::string_view toml, size_t most) {
  size_t line = 1, dots = 0;
  for (size_t at = 0; at < toml.size();) {
    const char c = toml[at];
    if (c == '"' || c == '\'') {
      const size_t end = StringEnd(toml, at);
      for (; at < end; ++at) line += toml[at] == '\n';  // multi-line strings hold no keys
      continue;
    }
    if (c == '#') {
      while (at < toml.size() && toml[at] != '\n') ++at;
      continue;
    }
    if (c == '\n') ++line, dots = 0;
    if (c == '.' && ++dots > most) return line;
    ++at;
  }
  return std::nullopt;
}

}  // namespace pelko::issue
