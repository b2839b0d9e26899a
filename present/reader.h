// The article reader: 640x480x16, 27 text lines a page above the ButtonBar.
#pragma once

#include <cstdint>

#include "overlay/overlay.h"

namespace pelko {

inline constexpr int kLinesPerPage = 27;
inline constexpr int kTextAreaLines = 432;  // pixel lines 0-431
inline constexpr int kClickBandTop = 434;
inline constexpr uint16_t kButtonBarEntry = 4;

struct ReaderState {
  uint16_t page_start = 0;       // PageStart
  uint16_t next_page_start = 0;  // NextPageStart
  uint8_t end_of_text = 0;       // EndOfText
  uint16_t history_top = 0;      // HistoryTop; PageHistory lives in the LoadBuffer
  uint16_t column = 0;           // ReaderColumn
  uint16_t y = 0;                // ReaderY
  uint8_t double_height = 0;     // DoubleHeight
  uint8_t colour = 7;            // ReaderColour
};

void ArticleReader(Magazine& m, EntryIndex entry);
void EnterReaderMode(Magazine& m);
void RenderPage(Magazine& m);
uint16_t RenderLine(Magazine& m, uint16_t position);
void DrawReaderGlyph(Magazine& m, uint8_t code);
void ClearTextArea(Magazine& m);
void NextPage(Magazine& m);
void PreviousPage(Magazine& m);

}  // namespace pelko
