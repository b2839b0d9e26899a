// Where the program writes on each menu picture: the boxes of the title and the framed labels,
// read from the menu tree built into the program, and the dark plates that keep them legible.
#pragma once

#include <cstdint>
#include <vector>

#include "issue_format/built_in_issue.h"
#include "tools/artgen/canvas.h"

namespace pelko::artgen {

using menutree::TextBox;

// The title's and every label's box for the menu whose picture is this entry; none for a
// picture that no menu uses.
std::vector<TextBox> TextBoxesOnPicture(uint16_t picture_entry);

// Darkens the picture under each box and a soft margin around it, only where it is too bright
// for white and light green text to read and only as far as needed, keeping its hue.
void DarkenPlates(Canvas& canvas, const std::vector<TextBox>& boxes);

}  // namespace pelko::artgen
