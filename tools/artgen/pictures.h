// The demo issue's pictures, each painted from fixed seeds, by the entry that holds it.
#pragma once

#include <cstdint>
#include <vector>

#include "overlay/format/menu_records.h"
#include "tools/artgen/indexed_image.h"
#include "tools/artgen/issue_font.h"

namespace pelko::artgen {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kBarWidth = 640;
inline constexpr int kBarHeight = 48;

IndexedImage IntroLandscape(const Font& font);  // entry 0
IndexedImage IntroPlasma(const Font& font);     // entry 38
IndexedImage IntroFractal(const Font& font);    // entry 1
IndexedImage TitlePicture(const Font& font);    // entry 2

// The background of the menu that shows this picture entry (5, 25, 10, 6, 58, 36, 37, 57).
IndexedImage MenuPicture(uint16_t entry, const Font& font);

// The scene of that demo menu picture, with plates under the given texts' boxes instead.
IndexedImage SceneWithPlates(uint16_t scene, const std::vector<menutree::TextBox>& boxes,
                             const Font& font);

// The full-screen pictures 34, 32 and 33.
IndexedImage AnatomyPicture(uint16_t entry, const Font& font);

IndexedImage ButtonBar(const Font& font);  // entry 4

}  // namespace pelko::artgen
