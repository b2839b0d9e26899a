// The screens of the web edition's pictures: a picture entry in the colours the display shows
// for it, and a menu's screen with its title and framed labels drawn over the picture.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "issue_format/built_in_issue.h"
#include "tools/issue/sources/tga.h"

namespace pelko::issue {

// The picture with each colour as the display shows it: cut to the DAC's six bits a component,
// then widened back to eight.
Picture AsShown(Picture picture);

// The rectangles, edges included, in which a click chooses an item: the boxes that drawing the
// labels leaves, for the items that the menu engine's hotspot slots hold, in record order.
std::vector<menutree::TextBox> MenuHotspots(const menutree::MenuRecord& record);

// What the menu engine puts on the screen for the record: the picture, the title and every
// label drawn with the font (4,096 bytes) in the record's colour, each label framed.
Picture MenuScreen(Picture picture, std::span<const uint8_t> font,
                   const menutree::MenuRecord& record);

}  // namespace pelko::issue
