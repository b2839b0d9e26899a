// Reads the packed menu records: colour, picture, title position and text, then items up to
// the end mark, each a position, a text, an action and its argument.
#include "tools/artgen/label_plates.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "present/menu.h"
#include "present/menu_tree.h"

namespace pelko::artgen {
namespace {

constexpr int kCellWidth = 8, kCellHeight = 16;
constexpr int kPlateMargin = 3;   // as dark as under the text around the box
constexpr int kPlateFeather = 6;  // then fading back to the picture
// At most this luminance under the text: white reads on up to 0.18 and light green on up to
// 0.13 at 4.5:1, and the reduction to 256 colours must not push a pixel over.
constexpr float kPlateLuminance = 0.06f;

class RecordReader {
 public:
  explicit RecordReader(std::span<const uint8_t> block) : block_(block) {}
  bool AtEnd() const { return at_ >= block_.size(); }
  uint8_t Byte() { return block_[at_++]; }
  uint16_t Word() {
    const uint16_t value = block_[at_] | block_[at_ + 1] << 8;
    at_ += 2;
    return value;
  }
  uint16_t PeekWord() const { return block_[at_] | block_[at_ + 1] << 8; }
  int TextLength() {
    int length = 0;
    while (block_[at_++] != 0) ++length;
    return length;
  }

 private:
  std::span<const uint8_t> block_;
  size_t at_ = 0;
};

TextBox BoxOf(int x, int y, int length) {
  return {x - 2, y - 2, x + kCellWidth * length, y + kCellHeight};
}

}  // namespace

std::vector<TextBox> TextBoxesOnPicture(uint16_t picture_entry) {
  std::vector<TextBox> boxes;
  RecordReader reader(MenuTreeBlock());
  while (!reader.AtEnd()) {
    reader.Byte();  // text colour
    const uint16_t picture = reader.Word();
    const int title_x = reader.Word(), title_y = reader.Word();
    const int title_length = reader.TextLength();
    const bool ours = picture == picture_entry;
    if (ours && title_length > 0) boxes.push_back(BoxOf(title_x, title_y, title_length));
    while (reader.PeekWord() != kMenuEndMark) {
      const int x = reader.Word(), y = reader.Word();
      const int length = reader.TextLength();
      reader.Byte();  // action
      reader.Word();  // argument
      if (ours) boxes.push_back(BoxOf(x, y, length));
    }
    reader.Word();  // the end mark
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
