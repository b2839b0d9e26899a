// Article rules and conversions between UTF-8 and the issue's code page.
#include "tools/issue/sources/article_text.h"

#include <cstdio>

#include "charset/code_pages.h"
#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

// Converts article and other texts between UTF-8 and the issue's code page, and checks the
// finished bytes against the reader's layout rules. ArticleFromUtf8 decodes with NextChar, encodes
// each character, makes line ends CR LF and tabs spaces, then passes the result to CheckArticle,
// which splits it into lines for CheckLine. ArticleToUtf8 checks first, decodes, and returns text
// only if ArticleFromUtf8 restores the same bytes. LettersOutside collects the characters a page
// lacks instead of throwing at the first, and LetterOutsideText words one of them as a message.
constexpr uint8_t kCr = 13, kLf = 10, kBar = '|', kColourSwitch = '@';
constexpr int kTabCells = 8;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // which editors on Windows write

size_t WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// One line's glyph cells and double height, as the reader draws them.
std::optional<TextFault> CheckLine(std::span<const uint8_t> line, size_t number) {
  int cells = 0;
  size_t open_bar = 0;  // column of the "|" that turned double height on, 0 when off
  bool double_height_glyphs = false;
  for (size_t at = 0; at < line.size(); ++at) {
    const size_t column = at + 1;
    if (line[at] == kBar) {
      // Columns count from 1, which leaves 0 free to mean off. The stored column lets an unpaired
      // bar be reported where it opened: 2 for "a|b".
      open_bar = open_bar ? 0 : column;
    } else if (line[at] == kColourSwitch) {
      if (at + 1 == line.size())
        return TextFault{number, column, "\"@\" without its colour letter"};
      // The colour letter is skipped unread, so it takes no cell, and a "|" standing there does
      // not switch double height.
      ++at;
    } else {
      if (++cells > kLineCells) return TextFault{number, column, "line longer than 80 glyph cells"};
      if (open_bar) double_height_glyphs = true;
    }
  }
  if (open_bar) return TextFault{number, open_bar, "unpaired \"|\" on the line"};
  // Lines are numbered from 1, so multiples of kPageLines are the last lines of pages. An empty
  // pair "||" draws no glyph and is allowed there.
  if (double_height_glyphs && number % kPageLines == 0) {
    return TextFault{number, 1, "double-height line on the 27th line of a page"};
  }
  return std::nullopt;
}

}  // namespace

// Decodes the character at at and moves at past it; on failure at stays where it was. The caller
// must make sure that at is inside the text.
std::optional<char32_t> NextChar(std::string_view text, size_t& at) {
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  const uint8_t lead = text[at];
  const size_t extra = lead < 0x80             ? 0
                       : (lead & 0xE0) == 0xC0 ? 1
                       : (lead & 0xF0) == 0xE0 ? 2
                       : (lead & 0xF8) == 0xF0 ? 3
                                               : 4;
  // Refuses a stray continuation byte or invalid lead, and a sequence that the end of the text
  // cuts short, before any later byte is read.
  if (extra == 4 || text.size() - at <= extra) return std::nullopt;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
  // bytes. For C5 91 that is 5, then 5 * 64 + 17 = 337, U+0151.
  char32_t c = extra == 0 ? lead : lead & (0x7F >> (extra + 1));
  for (size_t k = 1; k <= extra; ++k) {
    const uint8_t next = text[at + k];
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  if (c < kSmallest[extra]) return std::nullopt;  // an overlong form
  at += extra + 1;
  return c;
}

std::string CharName(char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  std::string name = code;
  // Control characters are named by their code alone, so that they do not get into the message
  // itself.
  if (c >= 0x20 && (c < 0xE000 || c > 0xF8FF)) {  // a private-use character shows nothing
    name += " \"";
    charset::AppendUtf8(name, c);
    name += "\"";
  }
  return name;
}

namespace {}  // namespace

std::optional<TextFault> CheckArticle(std::span<const uint8_t> bytes) {
  size_t line_start = 0, number = 1;
  // Runs one step past the last byte so that a last line without CR LF is checked too. Empty input
  // counts as one empty line and passes.
  for (size_t at = 0; at <= bytes.size(); ++at) {
    const bool end = at == bytes.size();
    if (!end && bytes[at] == 0)
      return TextFault{number, at - line_start + 1, "zero byte inside the text"};
    if (!end && bytes[at] == kLf)
      return TextFault{number, at - line_start + 1, "LF without a CR before it"};
    if (!end && bytes[at] == kCr && (at + 1 == bytes.size() || bytes[at + 1] != kLf)) {
      return TextFault{number, at - line_start + 1, "CR without an LF after it"};
    }
    if (!end && bytes[at] != kCr) continue;
    if (auto fault = CheckLine(bytes.subspan(line_start, at - line_start), number)) return fault;
    if (end) break;
    // The check above has made sure that an LF follows. Since it is skipped here, any LF the loop
    // does meet has no CR before it.
    ++at;  // the LF
    line_start = at + 1;
    ++number;
  }
  return std::nullopt;
}

std::string TextInCodePage(std::string_view utf8, const std::string& where, int code_page) {
  std::string bytes;
  for (size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> c = NextChar(utf8, at);
    if (!c) throw IssueError(where + ": not valid UTF-8");
    const std::optional<uint8_t> byte = charset::EncodeChar(*c, charset::IssueTextPage(code_page));
    // A zero byte counts as no byte at all, so U+0000 is refused like a character the page lacks.
    if (!byte || *byte == 0) {
      throw IssueError(where + ": character " + CharName(*c) + " has no byte in " +
                       charset::CodePageName(code_page));
    }
    bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

std::vector<uint8_t> ArticleFromUtf8(std::string_view text, const std::string& file_name,
                                     int code_page) {
  std::vector<uint8_t> bytes;
  size_t line = 1, column = 1;
  // Holds line and column by reference, so it reports the place reached when it is called. It
  // always throws, which is why the code after a call can rely on the value just tested.
  auto fail = [&](const std::string& what) {
    throw IssueError(file_name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                     what);
  };
  int cells = 0;             // the line's glyph cells so far, as the reader draws them
  bool colour_next = false;  // the byte after an "@", its colour letter, takes no cell
  const auto put = [&](uint8_t byte) {
    bytes.push_back(byte);
    if (colour_next) {
      colour_next = false;
    } else if (byte == kColourSwitch) {
      colour_next = true;
    } else if (byte != kBar) {
      ++cells;
    }
  };
  for (size_t at = WithoutByteOrderMark(text); at < text.size();) {
    const std::optional<char32_t> c = NextChar(text, at);
    if (!c) fail("not valid UTF-8");
    // NextChar has already moved at on, so text[at] is the character after the CR.
    if (*c == U'\r' && (at == text.size() || text[at] != '\n')) fail("CR without an LF after it");
    if (*c == U'\r') continue;  // its LF makes the line end
    if (*c == U'\n') {
      bytes.insert(bytes.end(), {kCr, kLf});
      ++line;
      column = 1;
      cells = 0;
      // A colour switch does not reach over a line end; CheckArticle reports an "@" left without
      // its letter.
      colour_next = false;
      continue;
    }
    if (*c == U'\t') {  // to the next multiple of eight cells, as a text screen shows a tab
      // At least one space is written, even on a tab stop: from cell 3 it takes five spaces to
      // reach 8, from cell 8 eight to reach 16.
      do put(' ');
      while (cells % kTabCells != 0);
      ++column;
      continue;
    }
    const std::optional<uint8_t> byte = charset::EncodeChar(*c, charset::IssueTextPage(code_page));
    if (!byte || *byte == 0)
      fail("character " + CharName(*c) + " has no byte in " + charset::CodePageName(code_page));
    put(*byte);
    ++column;
  }
  if (bytes.size() > kLargestArticleSize) {
    throw IssueError(file_name + ": " + Grouped(bytes.size()) + " bytes in " +
                     charset::CodePageName(code_page) + ", more than the " +
                     Grouped(kLargestArticleSize) + " an article holds");
  }
  // Each line end of the source became one CR LF, so the fault's line number is also the source's.
  if (const std::optional<TextFault> fault = CheckArticle(bytes)) {
    line = fault->line;
    column = fault->column;
    fail(fault->what);
  }
  return bytes;
}

std::vector<LetterOutside> LettersOutside(std::string_view utf8, const charset::CodePage& page) {
  std::vector<LetterOutside> outside;
  size_t line = 1, column = 1;
  for (size_t at = WithoutByteOrderMark(utf8); at < utf8.size(); ++column) {
    const std::optional<char32_t> c = NextChar(utf8, at);
    // Stops at invalid UTF-8 and returns what was found up to there, without reporting the bad
    // bytes.
    if (!c) break;
    if (*c == U'\n') {
      ++line;
      // The loop's own ++column still runs after continue and makes this 1 for the new line's
      // first character.
      column = 0;
      continue;
    }
    if (*c == U'\r' || *c == U'\t') continue;
    const std::optional<uint8_t> byte = charset::EncodeChar(*c, page);
    if (!byte || *byte == 0) outside.push_back({line, column, *c});
  }
  return outside;
}

std::string LetterOutsideText(const std::string& file, const LetterOutside& letter,
                              const std::string& page_name) {
  std::string pages;
  size_t count = 0;
  // Tries the letter in each listed DOS page, so the author learns which code_page would hold it:
  // one found only in 852 reads "code page 852 has it".
  for (const int number : charset::kDosCodePageNumbers) {
    const std::optional<uint8_t> byte =
        charset::EncodeChar(letter.letter, *charset::DosCodePage(number));
    if (!byte || *byte == 0) continue;
    pages += (pages.empty() ? "" : ", ") + std::to_string(number);
    ++count;
  }
  const std::string who = count == 0   ? "no DOS code page has it"
                          : count == 1 ? "code page " + pages + " has it"
                                       : "code pages " + pages + " have it";
  return file + ":" + std::to_string(letter.line) + ":" + std::to_string(letter.column) + ": " +
         CharName(letter.letter) + " is not in " + page_name + "; " + who;
}

std::optional<std::string> ArticleToUtf8(std::span<const uint8_t> bytes, int code_page) {
  if (CheckArticle(bytes)) return std::nullopt;
  std::string text;
  for (size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == kCr) {
      text += '\n';
      // Skips the LF, which CheckArticle has shown to follow every CR.
      ++at;
    } else if (bytes[at] < 0x20) {
      return std::nullopt;  // a control byte: kept as raw bytes
    } else {
      charset::AppendUtf8(text, charset::IssueTextPage(code_page)[bytes[at]]);
    }
  }
  try {
    const std::vector<uint8_t> back = ArticleFromUtf8(text, "", code_page);
    // Different bytes can decode to one character, and encoding picks a single byte for it, so
    // equality has to be tested on the whole article.
    if (!std::equal(back.begin(), back.end(), bytes.begin(), bytes.end())) return std::nullopt;
  } catch (const IssueError&) {
    return std::nullopt;
  }
  return text;
}

}  // namespace pelko::issue
