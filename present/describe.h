// The words for each screen the magazine shows, told to the PC as the screen comes up, for
// readers who cannot see the picture: taken from the magazine's own records (the menu's
// record and HotspotTable, the reader's page, the texts), never from the pixels.
#pragma once

#include <cstdint>
#include <string>

#include "issue_format/menu_records.h"

namespace pelko {

struct Magazine;

// The text screen of the start: the banner, a '$'-terminated text with CR LF line ends.
void DescribeStart(Magazine& m, const uint8_t* banner);
void DescribeIntro(Magazine& m);
// The menu on the screen: its title (else the label that opened it, in the code page)
// and the items that its HotspotTable serves.
void DescribeMenu(Magazine& m, const menutree::MenuRecord& record, const std::string& opened_by);
// The reader's page in view, named by the label that opened the article.
void DescribePage(Magazine& m);
// The full-screen picture, named by the label that opened it.
void DescribePicture(Magazine& m);
// The farewell screen: a 00h-terminated text whose 01h bytes start new rows.
void DescribeFarewell(Magazine& m, const uint8_t* farewell);

// The pages that paging forward from page 1 reaches in the text in the PictureBuffer.
int ArticlePageCount(const Magazine& m);

}  // namespace pelko
