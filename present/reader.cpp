// The article reader: opening, the click loop, page drawing and paging.
#include "present/reader.h"

#include "shell/magazine.h"

namespace pelko {

void ArticleReader(Magazine&, EntryIndex) {}
void EnterReaderMode(Magazine&) {}
void RenderPage(Magazine&) {}
uint16_t RenderLine(Magazine&, uint16_t position) {
  return position;
}
void DrawReaderGlyph(Magazine&, uint8_t) {}
void ClearTextArea(Magazine&) {}
void NextPage(Magazine&) {}
void PreviousPage(Magazine&) {}

}  // namespace pelko
