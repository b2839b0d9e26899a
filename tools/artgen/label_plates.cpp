// The boxes of the texts that the menu tree puts on a picture, and the plates under them.
#include "tools/artgen/label_plates.h"

#include <algorithm>
#include <cmath>

namespace pelko::artgen {
namespace {

constexpr int kPlateMargin = 3;   // as dark as under the text around the box
constexpr int kPlateFeather = 6;  // then fading back to the picture
// At most this luminance under the text: white reads on up to 0.18 and light green on up to
// 0.13 at 4.5:1, and the reduction to 256 colours must not push a pixel over.
constexpr float kPlateLuminance = 0.06f;

}  // namespace

std::vector<TextBox> TextBoxesOnPicture(uint16_t picture_entry) {
  std::vector<TextBox> boxes;
  for (const menutree::MenuRecord& menu : menutree::BuiltInMenuRecords()) {
    if (menu.picture != picture_entry) continue;
    if (!menu.title.empty()) {
      boxes.push_back(menutree::BoxOfText(menu.title_x, menu.title_y, menu.title.size()));
    }
    for (const menutree::ItemRecord& item : menu.items) {
      boxes.push_back(menutree::BoxOfText(item.x, item.y, item.label.size()));
    }
  }
  return boxes;
}

void DarkenPlates(Canvas& canvas, const std::vector<TextBox>& boxes) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      float nearest = 1e9f;
      for (const TextBox& box : boxes) {
        const int dx = std::max({box.left - x, x - box.right, 0});
        const int dy = std::max({box.top - y, y - box.bottom, 0});
        nearest = std::min(nearest, std::sqrt(float(dx * dx + dy * dy)));
      }
      const float fade = SmoothStep(kPlateMargin, kPlateMargin + kPlateFeather, nearest);
      const float cap = kPlateLuminance + (1 - kPlateLuminance) * fade;
      Rgb& pixel = canvas.at(x, y);
      const float luminance = RelativeLuminance(pixel);
      if (luminance > cap) pixel = ScaleLuminance(pixel, cap / luminance);
    }
  }
}

}  // namespace pelko::artgen
