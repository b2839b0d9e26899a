// Picture entries: the pixels copied to the 320x200 screen and the colour map turned into levels.
#include "display/picture.h"

#include <cstring>

#include "context/magazine.h"
#include "display/vga_operations.h"
#include "vga/dac_colours.h"

namespace pelko {
namespace {

constexpr int kColourMapBytes = kPaletteBytes;  // 256 entries of B, G, R

}  // namespace

void ShowPicture(Magazine& m, EntryIndex entry) {
  LoadEntry(m, entry);
  std::memcpy(m.palette.current.data(), m.picture_buffer.data() + kColourMapOffset,
              kColourMapBytes);
  WriteScreenBytes(m, 0, std::span(m.picture_buffer).subspan(kPicturePixelOffset, kScreenBytes));
  ConvertPalette(m);
}

void ConvertPalette(Magazine& m) {
  for (int at = 0; at < kPaletteBytes; at += 3) {
    const uint8_t blue = NarrowToDacLevel(m.palette.current[at]);
    const uint8_t green = NarrowToDacLevel(m.palette.current[at + 1]);
    const uint8_t red = NarrowToDacLevel(m.palette.current[at + 2]);
    for (Palette* palette : {&m.palette.current, &m.palette.target}) {
      (*palette)[at] = red;
      (*palette)[at + 1] = green;
      (*palette)[at + 2] = blue;
    }
  }
}

}  // namespace pelko
