// The article's bytes read as the reader reads them (a zero or the end stops the text, a line end
// passes over the byte after it, "|" toggles double height, "@" and the next byte set the
// colour), gathered into pages of lines of runs, then written as sections of HTML.
#include "tools/issue/edition/html_article.h"

#include <vector>

#include "charset/code_pages.h"
#include "tools/issue/edition/html_markup.h"
#include "tools/issue/sources/article_text.h"

namespace pelko::issue {
namespace {

constexpr uint8_t kTextEnd = 0, kCr = 13, kLf = 10, kBar = '|', kColourSwitch = '@';
constexpr uint8_t kColourLetterBase = 'A';
constexpr uint8_t kStartColour = 7;
constexpr uint8_t kShownColourBits = 0x0F;  // only the low four bits reach the screen

// Glyphs in a row that share their colour and height.
struct GlyphRun {
  std::vector<uint8_t> bytes;
  uint8_t colour = kStartColour;
  bool tall = false;
};

struct TextLine {
  std::vector<GlyphRun> runs;
  bool ended = false;  // by a line end, rather than by the end of the text
};

using TextPage = std::vector<TextLine>;

// Walks the text with the reader's state, which carries from line to line and page to page.
class TextWalk {
 public:
  explicit TextWalk(std::span<const uint8_t> text) : text_(text) {}

  bool AtEnd() const { return ended_; }

  TextLine NextLine() {
    TextLine line;
    for (;;) {
      const uint8_t byte = Next();
      if (byte == kTextEnd) {
        ended_ = true;
        return line;
      }
      if (byte == kCr || byte == kLf) {
        Next();  // the LF of the pair, or whatever follows a lone line end
        line.ended = true;
        return line;
      }
      if (byte == kBar) {
        tall_ = !tall_;
      } else if (byte == kColourSwitch) {
        colour_ = static_cast<uint8_t>((Next() - kColourLetterBase) & kShownColourBits);
      } else {
        AddGlyph(line, byte);
      }
    }
  }

 private:
  // Past the entry's last byte the reader finds the zeros of its cleared buffer.
  uint8_t Next() { return at_ < text_.size() ? text_[at_++] : (++at_, kTextEnd); }

  void AddGlyph(TextLine& line, uint8_t byte) {
    if (line.runs.empty() || line.runs.back().colour != colour_ || line.runs.back().tall != tall_)
      line.runs.push_back({{}, colour_, tall_});
    line.runs.back().bytes.push_back(byte);
  }

  std::span<const uint8_t> text_;
  size_t at_ = 0;
  bool ended_ = false;
  bool tall_ = false;
  uint8_t colour_ = kStartColour;
};

std::vector<TextPage> ReadPages(std::span<const uint8_t> text) {
  std::vector<TextPage> pages;
  TextWalk walk(text);
  while (!walk.AtEnd()) {
    TextPage& page = pages.emplace_back();
    while (!walk.AtEnd() && page.size() < static_cast<size_t>(kPageLines))
      page.push_back(walk.NextLine());
  }
  return pages;
}

enum class LineKind { kBlank, kHeading, kParagraph };

// A heading: every glyph that shows ink is double height. Blank: no glyph shows ink.
LineKind KindOf(const TextLine& line) {
  bool tall_ink = false, short_ink = false;
  for (const GlyphRun& run : line.runs) {
    for (const uint8_t byte : run.bytes) {
      if (byte == ' ') continue;
      (run.tall ? tall_ink : short_ink) = true;
    }
  }
  if (short_ink) return LineKind::kParagraph;
  return tall_ink ? LineKind::kHeading : LineKind::kBlank;
}

std::string RunsHtml(const TextLine& line, bool heading, const charset::CodePage& code_page) {
  std::string out;
  for (const GlyphRun& run : line.runs) {
    std::string classes;
    if (run.colour != kStartColour) classes = "c" + std::to_string(run.colour);
    if (run.tall && !heading) classes += classes.empty() ? "tall" : " tall";
    if (!classes.empty()) out += "<span class=\"" + classes + "\">";
    for (size_t at = 0; at < run.bytes.size();)
      at += AppendGlyphHtml(out, run.bytes, at, code_page);
    if (!classes.empty()) out += "</span>";
  }
  return out;
}

// Consecutive lines of ordinary text are one paragraph; the text between the tags is exactly
// the page's glyphs and line ends.
std::string PageTextHtml(const TextPage& page, const charset::CodePage& code_page) {
  std::string out;
  bool in_paragraph = false;
  for (size_t i = 0; i < page.size(); ++i) {
    const LineKind kind = KindOf(page[i]);
    if (kind == LineKind::kHeading) {
      out += "<h2>" + RunsHtml(page[i], /*heading=*/true, code_page) + "</h2>";
    } else {
      if (kind == LineKind::kParagraph && !in_paragraph) out += "<p>";
      in_paragraph = kind == LineKind::kParagraph;
      out += RunsHtml(page[i], /*heading=*/false, code_page);
      const bool paragraph_goes_on =
          i + 1 < page.size() && KindOf(page[i + 1]) == LineKind::kParagraph;
      if (in_paragraph && !paragraph_goes_on) {
        out += "</p>";
        in_paragraph = false;
      }
    }
    if (page[i].ended) out += "\n";
  }
  return out;
}

}  // namespace

std::string ArticleSections(std::span<const uint8_t> text, const EditionWords& words,
                            const charset::CodePage& page,
                            std::span<const std::string> page_links) {
  const std::vector<TextPage> pages = ReadPages(text);
  std::string out;
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    const std::string id = std::string(words.page_id) + number;
    const std::string name = words.page_number(static_cast<int>(i + 1));
    out += "<section class=\"page\" id=\"" + id + "\" aria-label=\"" + name +
           "\">\n<p class=\"page-number\"><a href=\"#" + id + "\">" + name + "</a></p>\n" +
           (i < page_links.size() ? page_links[i] : "") + "<div class=\"text\">" +
           PageTextHtml(pages[i], page) + "</div>\n</section>\n";
  }
  return out;
}

std::string ArticleOpening(std::span<const uint8_t> text, size_t max_bytes,
                           const charset::CodePage& page) {
  std::string opening;
  TextWalk walk(text);
  while (!walk.AtEnd() && opening.size() < max_bytes) {
    for (const GlyphRun& run : walk.NextLine().runs) {
      for (const uint8_t byte : run.bytes) {
        const bool blank = byte == ' ';
        if (blank && (opening.empty() || opening.back() == ' ')) continue;
        if (blank && opening.size() >= max_bytes) return opening;
        charset::AppendUtf8(opening, page[byte]);
      }
    }
    if (!opening.empty() && opening.back() != ' ') opening += ' ';
  }
  while (!opening.empty() && opening.back() == ' ') opening.pop_back();
  return opening;
}

}  // namespace pelko::issue
