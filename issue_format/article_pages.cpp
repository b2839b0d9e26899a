// Pages are counted with the reader's own line walk; no glyph matters here.
#include "issue_format/article_pages.h"

#include <vector>

#include "issue_format/article_lines.h"
#include "issue_format/entry_kinds.h"

namespace pelko {
namespace {

struct NoGlyphs {
  void Glyph(uint8_t) {}
  void SwitchHeight() {}
  void SetColour(uint8_t) {}
  void LineEnd() {}
};

}  // namespace

std::vector<uint32_t> ArticlePageStarts(std::span<const uint8_t> text) {
  // The reader's buffer: the text, then zeros up to its end.
  std::vector<uint8_t> buffer(text.begin(), text.end());
  buffer.resize(kBufferSize, 0);
  NoGlyphs sink;
  std::vector<uint32_t> starts{0};
  uint32_t position = 0;
  for (int line = 1;; ++line) {
    const LineRead read = ReadArticleLine(buffer, position, sink);
    if (read.text_ended) return starts;
    position = read.next;
    if (line % kArticlePageLines == 0) starts.push_back(position);
  }
}

}  // namespace pelko
