// The demo issue's pictures, each painted from fixed seeds, by the entry that holds it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "issue_format/menu_records.h"
#include "tools/artgen/issue_font.h"
#include "tools/issue/sources/tga.h"

namespace pelko::artgen {

// The words lettered on the intro's pictures and the button bar, in the issue's language.
struct ArtWords {
  std::u32string_view team, presents;   // the landscape
  std::u32string_view a_real, diskmag;  // the plasma: a small line and a big word
  std::u32string_view issue_season;     // the fractal, under the year
  std::u32string_view slogan;           // the title picture and the bar
  std::u32string_view bar_season, bar_help;
};
inline constexpr ArtWords kHungarianArt = {U"A PELKO csapat", U"bemutatja",
                                           U"egy igazi",      U"lemezújság",
                                           U"téli szám",      U"lemezújság (-szerűség)",
                                           U"1995 tél",       U"lapozás: nyilak, kilépés: X"};
inline constexpr ArtWords kEnglishArt = {U"The PELKO team", U"presents",
                                         U"a real",         U"diskmag",
                                         U"winter issue",   U"a diskmag (of sorts)",
                                         U"winter 1995",    U"pages: arrows, leave: X"};

issue::Picture IntroLandscape(const Font& font, const ArtWords& words);  // entry 0
issue::Picture IntroPlasma(const Font& font, const ArtWords& words);     // entry 38
issue::Picture IntroFractal(const Font& font, const ArtWords& words);    // entry 1
issue::Picture TitlePicture(const Font& font, const ArtWords& words);    // entry 2

// The background of the menu that shows this picture entry (5, 25, 10, 6, 58, 36, 37, 57).
issue::Picture MenuPicture(uint16_t entry, const Font& font);

// The scene of that demo menu picture, with plates under the given texts' boxes instead.
issue::Picture SceneWithPlates(uint16_t scene, const std::vector<menutree::TextBox>& boxes,
                               const Font& font);

// The full-screen pictures 34, 32 and 33.
issue::Picture AnatomyPicture(uint16_t entry, const Font& font);

issue::Picture ButtonBar(const Font& font, const ArtWords& words);  // entry 4

}  // namespace pelko::artgen
