// Drawing a menu screen as the menu engine does: glyph ink only, the picture showing between the
// strokes, frames one pixel wide around each label's box.
#include "tools/issue/edition/html_screens.h"

#include <algorithm>
#include <string>

namespace pelko::issue {
namespace {

// Paints palette indexes straight into a picture's pixels, so text and frames take their colours
// from that picture's own palette. MenuScreen draws the title, then each label and its frame,
// through DrawText and DrawFrame, which both end in Plot. MenuHotspots gets its boxes from the
// same BoxOfText call, which keeps the clickable areas on the drawn frames.
constexpr int kGlyphWidth = 8, kGlyphHeight = 16;
constexpr uint8_t kFrameColour = 14;
constexpr uint8_t kLeftmostPixel = 0x80;

// Pixels off the screen are left out: the built-in tree keeps every text on it.
void Plot(Picture& screen, int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return;
  screen.pixels[static_cast<size_t>(y) * screen.width + x] = colour;
}

// Each byte of text moves 8 pixels right: the third character of a text at x = 40 starts at 56.
void DrawText(Picture& screen, std::span<const uint8_t> font, int x, int y, const std::string& text,
              uint8_t colour) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, a byte from 0x80 up would be negative without the cast and give a
    // wrong offset.
    const auto glyph = font.subspan(static_cast<uint8_t>(text[i]) * size_t{kGlyphHeight});
    const int left = x + static_cast<int>(i) * kGlyphWidth;
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if (glyph[row] & (kLeftmostPixel >> column)) Plot(screen, left + column, y + row, colour);
      }
    }
  }
}

// The box's right and bottom are themselves drawn, so they name its last pixels, not the ones just
// past it.
void DrawFrame(Picture& screen, const menutree::TextBox& box) {
  for (int x = box.left; x <= box.right; ++x) {
    Plot(screen, x, box.top, kFrameColour);
    Plot(screen, x, box.bottom, kFrameColour);
  }
  for (int y = box.top; y <= box.bottom; ++y) {
    Plot(screen, box.left, y, kFrameColour);
    Plot(screen, box.right, y, kFrameColour);
  }
}

}  // namespace

Picture AsShown(Picture picture) {
  for (Rgb& colour : picture.palette) {
    colour = {WidenDacLevel(NarrowToDacLevel(colour.r)), WidenDacLevel(NarrowToDacLevel(colour.g)),
              WidenDacLevel(NarrowToDacLevel(colour.b))};
  }
  return picture;
}

std::vector<menutree::TextBox> MenuHotspots(const menutree::MenuRecord& record) {
  std::vector<menutree::TextBox> hotspots;
  // Items beyond the slots get no hotspot, though MenuScreen still draws and frames them.
  const size_t served = std::min(record.items.size(), size_t{menutree::kHotspotSlots});
  for (size_t i = 0; i < served; ++i) {
    const menutree::ItemRecord& item = record.items[i];
    hotspots.push_back(menutree::BoxOfText(item.x, item.y, item.label.size()));
  }
  return hotspots;
}

Picture MenuScreen(Picture picture, std::span<const uint8_t> font,
                   const menutree::MenuRecord& record) {
  DrawText(picture, font, record.title_x, record.title_y, record.title, record.text_colour);
  for (const menutree::ItemRecord& item : record.items) {
    DrawText(picture, font, item.x, item.y, item.label, record.text_colour);
    DrawFrame(picture, menutree::BoxOfText(item.x, item.y, item.label.size()));
  }
  return picture;
}

}  // namespace pelko::issue
