// Where the article reader stands: the page in view, the pen and the history's top.
#pragma once

#include <cstdint>

namespace pelko {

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

}  // namespace pelko
