// Finding the letters that the issue's code page lacks in every text an issue carries.
#include "tools/issue/manifest/manifest_letters.h"

#include <functional>
#include <vector>

#include "charset/code_pages.h"
#include "tools/issue/sources/article_text.h"
#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

// Searches the manifest's own strings and the article sources for letters outside the code page,
// and throws once, after all have been searched. RefuseLettersOutside drives the walk: manifest
// strings go through LettersOfValue, which shifts positions within the text to positions in the
// manifest, while article files go straight to LettersOutside. Both feed one Gathered, which needs
// its page_name before the first Add because the lines are worded there.
struct Gathered {
  std::string page_name;
  std::vector<std::string> lines;
  size_t count = 0;

  void Add(const std::string& file, const std::vector<LetterOutside>& letters) {
    for (const LetterOutside& letter : letters) {
      // The count runs on past the limit while the lines stop, and the difference is what the last
      // line of the message tells.
      if (++count <= kMostLettersTold) lines.push_back(LetterOutsideText(file, letter, page_name));
    }
  }
};

// The letters of a string value, placed in the manifest: a basic or literal string's text starts
// one column after its quote, a multi-line one's three after, or on the next line when a line
// break follows the quotes (which is not the text's). Escapes are taken as one character each.
std::vector<LetterOutside> LettersOfValue(const toml::node& node, std::string_view manifest_text,
                                          const charset::CodePage& page) {
  const std::optional<std::string> text = node.value_exact<std::string>();
  if (!text) return {};
  std::vector<LetterOutside> letters = LettersOutside(*text, page);
  const toml::source_position begin = node.source().begin;
  size_t line_start = 0;
  // Steps to the first character of the value's line; npos means that the text has fewer lines,
  // and then no opening quotes are looked at.
  for (size_t line = 1; line < begin.line && line_start != std::string_view::npos; ++line) {
    line_start = manifest_text.find('\n', line_start);
    if (line_start != std::string_view::npos) ++line_start;
  }
  const std::string_view from = line_start == std::string_view::npos
                                    ? ""
                                    : manifest_text.substr(line_start + begin.column - 1);
  const bool multi_line = from.starts_with("\"\"\"") || from.starts_with("'''");
  const bool break_after =
      multi_line && (from.substr(3).starts_with("\n") || from.substr(3).starts_with("\r\n"));
  for (LetterOutside& letter : letters) {
    if (break_after) {
      letter.line += begin.line;
    } else {
      // Only the text's first line shares a line with the quotes. With the quote in column 10, the
      // first letter lands in column 11, or 13 after three quotes. This must come before the line
      // is shifted, as it tests the line within the text.
      if (letter.line == 1) letter.column += begin.column + (multi_line ? 2 : 0);
      letter.line += begin.line - 1;
    }
  }
  return letters;
}

void GatherTables(const toml::table& table, std::string_view key,
                  const std::function<void(const toml::table&)>& each) {
  const toml::array* list = table[key].as_array();
  for (size_t i = 0; list && i < list->size(); ++i) {
    if (const toml::table* one = (*list)[i].as_table()) each(*one);
  }
}

}  // namespace

void RefuseLettersOutside(const toml::table& manifest, std::string_view manifest_text,
                          const std::string& where, const std::filesystem::path& folder,
                          int code_page) {
  const charset::CodePage& page = charset::IssueTextPage(code_page);
  Gathered gathered{charset::CodePageName(code_page), {}, 0};
  const auto value = [&](const toml::table& table, const char* key) {
    if (const toml::node* node = table.get(key)) {
      gathered.Add(where, LettersOfValue(*node, manifest_text, page));
    }
  };
  value(manifest, "banner");
  value(manifest, "farewell");
  GatherTables(manifest, "menu", [&](const toml::table& menu) {
    value(menu, "title");
    GatherTables(menu, "item", [&](const toml::table& item) { value(item, "label"); });
  });
  GatherTables(manifest, "entry", [&](const toml::table& entry) {
    const std::optional<std::string> source = entry["source"].value_exact<std::string>();
    // An entry with no kind, another kind or no source string is passed over without an error.
    if (entry["kind"].value_exact<std::string>() != "article" || !source) return;
    const std::filesystem::path path = std::filesystem::path(*source).is_absolute()
                                           ? std::filesystem::path(*source)
                                           : folder / *source;
    try {
      const std::vector<uint8_t> text =
          ReadFileUpTo(path, kLargestArticleSource, "an article source");
      // Positions in an article file need no shift, and its letters are told under its own path.
      gathered.Add(path.string(),
                   LettersOutside({reinterpret_cast<const char*>(text.data()), text.size()}, page));
    } catch (const IssueError&) {
    }
  });
  if (gathered.count == 0) return;
  std::string message;
  for (const std::string& line : gathered.lines) message += (message.empty() ? "" : "\n") + line;
  // With 130 letters, 100 lines are followed by one that counts 30 more.
  if (gathered.count > kMostLettersTold) {
    message += "\n" + where + ": " + Grouped(gathered.count - kMostLettersTold) +
               " more letters outside " + gathered.page_name;
  }
  throw IssueError(message);
}

}  // namespace pelko::issue
