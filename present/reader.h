// The article reader: 640x480x16, 27 text lines a page above the ButtonBar.
#pragma once

#include <cstdint>

#include "context/reader_state.h"
#include "issue_format/article_pages.h"
#include "issue_format/reader_bar.h"
#include "overlay/overlay.h"

namespace pelko {

inline constexpr int kLinesPerPage = kArticlePageLines;
inline constexpr int kTextAreaLines = 432;  // pixel lines 0-431
inline constexpr uint16_t kButtonBarEntry = 4;

void ArticleReader(Magazine& m, EntryIndex entry);
void EnterReaderMode(Magazine& m);
void RenderPage(Magazine& m);
// Each turns the page and returns true, or does nothing on the last or the first page.
bool NextPage(Magazine& m);
bool PreviousPage(Magazine& m);
// Entry index of the PageHistory, which lives in the LoadBuffer while the reader is open.
uint16_t ReadHistory(const Magazine& m, uint16_t index);

}  // namespace pelko
