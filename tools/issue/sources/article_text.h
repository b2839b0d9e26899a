// Article texts: the line rules that the reader's pages need, and the way between UTF-8
// sources and the issue's code page with CR LF line ends.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "charset/code_pages.h"
#include "issue_format/entry_kinds.h"

namespace pelko::issue {

inline constexpr int kLineCells = 80;
inline constexpr int kPageLines = 27;

// The most UTF-8 an article source can take: every character of the code page is one to three
// bytes of UTF-8 for its one byte (an LF alone becomes CR LF, a CR LF pair stays two bytes).
inline constexpr size_t kUtf8BytesPerCharacter = 3;
inline constexpr size_t kLargestArticleSource = kUtf8BytesPerCharacter * kLargestArticleSize;

struct TextFault {
  size_t line = 0, column = 0;  // from 1; a column is one byte of the line
  std::string what;
};

// The first break of the rules in an article's bytes: a zero byte, a lone CR or LF, a line of
// more than 80 glyph cells, an unpaired "|", an "@" without its letter, a double-height line
// on the last line of a page.
std::optional<TextFault> CheckArticle(std::span<const uint8_t> bytes);

// The article in the code page numbered code_page (charset::IssueTextPage). Throws IssueError
// "file:line:column: what" for anything the article cannot carry, and "file: ..." for a text of
// more than 65,535 bytes in the code page.
std::vector<uint8_t> ArticleFromUtf8(std::string_view text, const std::string& file_name,
                                     int code_page);

// A short UTF-8 text (a menu's label) in the code page. Throws IssueError beginning with where
// for a character the code page lacks, a NUL or bytes that are not UTF-8.
std::string TextInCodePage(std::string_view utf8, const std::string& where, int code_page);

// A character of a text that a code page has no byte for, at its line and column (from 1, in
// characters of the line as written, a byte-order mark not counted).
struct LetterOutside {
  size_t line = 0, column = 0;
  char32_t letter = 0;
};

// Every such character of a UTF-8 text, NUL included, up to the first byte that is not UTF-8
// (which the text's reader refuses in its own words); LF, CR and tab are the text's own.
std::vector<LetterOutside> LettersOutside(std::string_view utf8, const charset::CodePage& page);

// "file:line:column: "ł" U+0142 is not in PAGE_NAME; code page 852 has it", naming the DOS code
// pages that have it.
std::string LetterOutsideText(const std::string& file, const LetterOutside& letter,
                              const std::string& page_name);

// A character as messages name it: "U+0142 "ł"" (a control or private-use character by its
// number alone).
std::string CharName(char32_t c);

// Decodes one UTF-8 character at text[at], moving at past it; nothing if it is not valid.
std::optional<char32_t> NextChar(std::string_view text, size_t& at);

// The UTF-8 text (LF line ends) that ArticleFromUtf8 turns back into exactly these bytes, if any.
std::optional<std::string> ArticleToUtf8(std::span<const uint8_t> bytes, int code_page);

}  // namespace pelko::issue
