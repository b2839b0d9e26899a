// Titles, labels and frames on the 320x200 menu screen, drawn with the Font. The
// LabelBox doubles as the pen: DrawLabel starts at (left, top) and leaves the text's box.
#include "display/font.h"

#include "context/magazine.h"
#include "display/vga_operations.h"
#include "issue_format/menu_records.h"

namespace pelko {
namespace {

static_assert(kGlyphWidth == menutree::kCellWidth && kGlyphHeight == menutree::kCellHeight,
              "a label's glyphs fill its cells");

// Positions come from trusted menu data, but a pixel past the end of the screen is
// dropped rather than written into whatever follows the 64,000 bytes.
void PutPixel(Magazine& m, uint32_t x, uint32_t y, uint8_t colour) {
  const uint32_t offset = y * kScreenWidth + x;
  if (offset < static_cast<uint32_t>(kScreenBytes)) {
    WriteScreenByte(m, static_cast<uint16_t>(offset), colour);
  }
}

void DrawRow(Magazine& m, uint16_t y, uint16_t from_x, uint16_t to_x) {
  for (uint32_t x = from_x; x <= to_x; ++x) PutPixel(m, x, y, m.draw.frame_colour);
}

void DrawColumn(Magazine& m, uint16_t x, uint16_t from_y, uint16_t to_y) {
  for (uint32_t y = from_y; y <= to_y; ++y) PutPixel(m, x, y, m.draw.frame_colour);
}

}  // namespace

void DrawGlyph(Magazine& m, uint8_t c) {
  LabelBox& pen = m.draw.label_box;
  const uint8_t* glyph = &m.draw.font[static_cast<size_t>(c) * kGlyphHeight];
  for (int row = 0; row < kGlyphHeight; ++row) {
    for (int column = 0; column < kGlyphWidth; ++column) {
      if (glyph[row] & (0x80 >> column)) {
        PutPixel(m, uint32_t{pen.right} + column, uint32_t{pen.bottom} + row, m.draw.text_colour);
      }
    }
  }
  pen.right += kGlyphWidth;
}

// The box left is the one the menu tree's checks and the tools know (menutree::BoxOfText), in
// the table's 16-bit words: a label at the screen's edge wraps them, as the program's did.
void DrawLabel(Magazine& m, const uint8_t* text) {
  LabelBox& box = m.draw.label_box;
  const uint16_t x = box.left;
  const uint16_t y = box.top;
  box.right = x;
  box.bottom = y;
  size_t length = 0;
  for (; text[length] != 0; ++length) DrawGlyph(m, text[length]);
  const menutree::TextBox drawn = menutree::BoxOfText(x, y, length);
  box = {static_cast<uint16_t>(drawn.left), static_cast<uint16_t>(drawn.top),
         static_cast<uint16_t>(drawn.right), static_cast<uint16_t>(drawn.bottom)};
}

void DrawFrame(Magazine& m) {
  const LabelBox& box = m.draw.label_box;
  DrawRow(m, box.top, box.left, box.right);
  DrawRow(m, box.bottom, box.left, box.right);
  DrawColumn(m, box.left, box.top, box.bottom);
  DrawColumn(m, box.right, box.top, box.bottom);
}

}  // namespace pelko
