// Where a click on the article reader's ButtonBar counts and what it does, in the mouse
// driver's units of the 640x480 mode: the reader's own click loop and whatever plays or follows
// its clicks from outside read the same numbers.
#pragma once

#include <cstdint>

namespace pelko {

// The band of pixel lines in which a left click counts: the bar without its top two lines.
inline constexpr int kClickBandTop = 434;

// The band's columns, in the driver's x with its lowest bit cleared: up to the first the click
// pages back, up to the second forward, up to the third (the title panel) nothing; past it the
// reader is left.
inline constexpr uint16_t kLastPageBackX = 65;
inline constexpr uint16_t kLastPageForwardX = 138;
inline constexpr uint16_t kLastTitlePanelX = 570;

// Where a click surely lands on the page-forward button (its columns 70-137, rows 435-478).
inline constexpr int kPageForwardClickX = 104;
inline constexpr int kPageForwardClickY = 456;

}  // namespace pelko
