// The pages an article text has in the reader: where each begins, read as the reader reads the
// text from its buffer (zeros behind the text, the buffer's end as a last end).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pelko {

inline constexpr int kArticlePageLines = 27;

// The offset of each page's first byte, page 1 (offset 0) first. A page that fills its 27th line
// is followed by one more, blank where the text ends right there.
std::vector<uint32_t> ArticlePageStarts(std::span<const uint8_t> text);

}  // namespace pelko
