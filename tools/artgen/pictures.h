// The demo issue's pictures, each painted from fixed seeds, by the entry that holds it.
#pragma once

#include <cstdint>
#include <vector>

#include "issue_format/menu_records.h"
#include "tools/artgen/issue_font.h"
#include "tools/issue/sources/tga.h"

namespace pelko::artgen {

issue::Picture IntroLandscape(const Font& font);  // entry 0
issue::Picture IntroPlasma(const Font& font);     // entry 38
issue::Picture IntroFractal(const Font& font);    // entry 1
issue::Picture TitlePicture(const Font& font);    // entry 2

// The background of the menu that shows this picture entry (5, 25, 10, 6, 58, 36, 37, 57).
issue::Picture MenuPicture(uint16_t entry, const Font& font);

// The scene of that demo menu picture, with plates under the given texts' boxes instead.
issue::Picture SceneWithPlates(uint16_t scene, const std::vector<menutree::TextBox>& boxes,
                               const Font& font);

// The full-screen pictures 34, 32 and 33.
issue::Picture AnatomyPicture(uint16_t entry, const Font& font);

issue::Picture ButtonBar(const Font& font);  // entry 4

}  // namespace pelko::artgen
