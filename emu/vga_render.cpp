// The display output: what the CRTC scans out of the planes from the latched start
// address, through the attribute controller and the DAC, at each mode's native size.
#include <algorithm>

#include "emu/pc_font.h"
#include "emu/vga.h"
#include "emu/vga_registers.h"

namespace pelko::emu {
namespace {

using namespace vga_reg;

// Render chooses a path by mode and fills the frame with 0x00RRGGBB pixels. Each path counts CRTC
// addresses from latched_start_, turns them into plane offsets with DisplayByteAddress and takes
// its colours from a table built from the DAC at the start of the call. The text cursor is a
// separate step: DrawTextCursor paints over a frame that already holds the text. These methods
// only read the VGA's state, so a register change shows at the next call.
constexpr int kChunkyWidth = 320;
constexpr int kChunkyHeight = 200;
constexpr int kPlanarWidth = 640;
constexpr int kPlanarHeight = 480;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kGlyphWidth = 8;
constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr uint8_t kFirstLineGraphic = 0xC0;
constexpr uint8_t kLastLineGraphic = 0xDF;

void FitFrame(Frame& out, int width, int height) {
  if (out.width != width || out.height != height) out.Resize(width, height);
}

uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return (uint32_t{WidenDacLevel(r)} << 16) | (uint32_t{WidenDacLevel(g)} << 8) | WidenDacLevel(b);
}

}  // namespace

void Vga::BuildColourTable(std::array<uint32_t, 256>& out) const {
  for (int index = 0; index < 256; ++index) {
    // The DAC mask is applied while the table is built, so its users index it with unmasked
    // values. With mask 0Fh, index 1Fh shows entry 0Fh.
    const int entry = index & dac_mask_;
    out[index] =
        Rgb(static_cast<uint8_t>(dac_[entry * 3]), static_cast<uint8_t>(dac_[entry * 3 + 1]),
            static_cast<uint8_t>(dac_[entry * 3 + 2]));
  }
}

// A 4-bit colour through the palette registers and the colour select register to a DAC index.
uint8_t Vga::AttributeColour(uint8_t colour) const {
  // The plane enable bits act before the palette lookup: colour 12 with planes 0 to 2 enabled
  // (07h) uses palette register 4.
  const uint8_t palette = attribute_[colour & attribute_[kColourPlaneEnable] & 0x0F];
  const uint8_t select = attribute_[kColourSelect];
  // Colour select bits 3-2 always become DAC bits 7-6; bits 1-0 replace palette bits 5-4 only when
  // the mode control bit is set. Palette 2Ah with select 05h gives 5Ah with that bit set and 6Ah
  // with it clear.
  const uint8_t low_bits = (attribute_[kAttributeModeControl] & kPalette54Select)
                               ? static_cast<uint8_t>((palette & 0x0F) | ((select & 3) << 4))
                               : static_cast<uint8_t>(palette & 0x3F);
  return static_cast<uint8_t>(low_bits | (((select >> 2) & 3) << 6));
}

// The CRTC's memory address as a plane byte offset: double-word, word or byte addressing.
uint32_t Vga::DisplayByteAddress(uint32_t memory_address) const {
  // Double-word addressing is tested first and wins over byte mode. Address 5 becomes 20 here, 5
  // in byte mode and 10 in word mode. The mask wraps the result within the 64K plane, which also
  // keeps it a valid index into memory_.
  if (crtc_[kUnderlineLocation] & kDoubleWord) return (memory_address << 2) & 0xFFFF;
  if (crtc_[kModeControl] & kByteMode) return memory_address & 0xFFFF;
  return (memory_address << 1) & 0xFFFF;
}

void Vga::Render(Frame& out) const {
  // Any mode other than the two graphics modes is drawn as text.
  if (mode_ == kMode320x200x256) {
    RenderChunky(out);
  } else if (mode_ == kMode640x480x16) {
    RenderPlanar(out);
  } else {
    RenderText(out);
  }
  // While the palette address source is clear the attribute controller shows black.
  if (!(attribute_index_ & kPaletteAddressSource))
    std::fill(out.pixels.begin(), out.pixels.end(), 0);
}

void Vga::RenderChunky(Frame& out) const {
  FitFrame(out, kChunkyWidth, kChunkyHeight);
  std::array<uint32_t, 256> dac;
  BuildColourTable(dac);
  // In 256-colour mode each half of a pixel byte passes the palette registers on its own.
  std::array<uint32_t, 256> colours;
  // Both palette lookups are done once per value, leaving one table access per pixel. If register
  // 3 holds 5 and register 10 holds 10, value 3Ah shows DAC entry 5Ah.
  for (int value = 0; value < 256; ++value) {
    const int low = attribute_[value & 0x0F] & 0x0F;
    const int high = attribute_[value >> 4] & 0x0F;
    colours[value] = dac[(high << 4) | low];
  }
  // The offset register counts pairs of addresses: 40 advances 80 addresses, which at four pixels
  // each is a line of 320. The advance is added before DisplayByteAddress scales the sum.
  const uint32_t line_advance = crtc_[kOffset] * 2u;
  uint32_t* pixel = out.pixels.data();
  for (int y = 0; y < kChunkyHeight; ++y) {
    const uint32_t line = latched_start_ + y * line_advance;
    for (int x = 0; x < kChunkyWidth; ++x) {
      // Four neighbouring pixels share one address, one in each plane: x = 6 is address line + 1,
      // plane 2.
      const uint32_t offset = DisplayByteAddress(line + x / 4);
      *pixel++ = colours[PlaneByte(x & 3, static_cast<uint16_t>(offset))];
    }
  }
}

void Vga::RenderPlanar(Frame& out) const {
  FitFrame(out, kPlanarWidth, kPlanarHeight);
  std::array<uint32_t, 256> dac;
  BuildColourTable(dac);
  std::array<uint32_t, 16> colours;
  for (uint8_t colour = 0; colour < 16; ++colour) colours[colour] = dac[AttributeColour(colour)];
  const uint32_t line_advance = crtc_[kOffset] * 2u;
  uint32_t* pixel = out.pixels.data();
  for (int y = 0; y < kPlanarHeight; ++y) {
    const uint32_t line = latched_start_ + y * line_advance;
    for (int column = 0; column < kPlanarWidth / 8; ++column) {
      const uint32_t offset = DisplayByteAddress(line + column);
      // One element of memory_ holds the same byte of all four planes, plane 0 lowest, so a single
      // read supplies eight pixels.
      const uint32_t word = memory_[offset];
      const uint8_t p0 = static_cast<uint8_t>(word);
      const uint8_t p1 = static_cast<uint8_t>(word >> 8);
      const uint8_t p2 = static_cast<uint8_t>(word >> 16);
      const uint8_t p3 = static_cast<uint8_t>(word >> 24);
      // Bit 7 is the leftmost pixel, and plane n gives bit n of the colour. With 80h in planes 0
      // and 2 and zero in the others, the first pixel is colour 5 and the next seven are colour 0.
      for (int bit = 7; bit >= 0; --bit) {
        const int colour = ((p0 >> bit) & 1) | (((p1 >> bit) & 1) << 1) | (((p2 >> bit) & 1) << 2) |
                           (((p3 >> bit) & 1) << 3);
        *pixel++ = colours[colour];
      }
    }
  }
}

// Gives the colour Render would show for one pixel value, blanking included. The whole DAC table
// is rebuilt on each call, so this suits single lookups rather than loops over pixels.
uint32_t Vga::PixelValueColour(uint8_t value) const {
  if (!(attribute_index_ & kPaletteAddressSource)) return 0;
  std::array<uint32_t, 256> dac;
  BuildColourTable(dac);
  if (mode_ == kMode320x200x256) {
    return dac[((attribute_[value >> 4] & 0x0F) << 4) | (attribute_[value & 0x0F] & 0x0F)];
  }
  return dac[AttributeColour(value & 0x0F)];
}

uint32_t Vga::TextCellOffset(int row, int column) const {
  // Cells follow the offset register, not a fixed 80 columns. With an offset of 40, row 2, column
  // 5 is address latched_start_ + 165.
  return DisplayByteAddress(latched_start_ + row * crtc_[kOffset] * 2u + column);
}

void Vga::RenderText(Frame& out) const {
  FitFrame(out, kTextScreenWidth, kTextScreenHeight);
  std::array<uint32_t, 256> colours;
  BuildColourTable(colours);
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      RenderTextCell(out, row, column, 0, colours);
    }
  }
}

// The flip is XORed into the stored attribute: 0 draws the cell as it is, while 77h turns 07h into
// 70h, swapping ink and paper. The frame must already have the text screen's size.
void Vga::RenderTextCell(Frame& out, int row, int column, uint8_t attribute_flip,
                         const std::array<uint32_t, 256>& colours) const {
  const uint32_t offset = TextCellOffset(row, column);
  const uint8_t character = PlaneByte(0, static_cast<uint16_t>(offset));
  const uint8_t attribute = PlaneByte(1, static_cast<uint16_t>(offset)) ^ attribute_flip;
  const uint8_t mode_control = attribute_[kAttributeModeControl];
  // With blinking enabled, bit 7 is no part of the background: attribute C1h has background 4
  // instead of 12.
  const uint8_t background = (mode_control & kBlinkEnable) ? (attribute >> 4) & 7 : attribute >> 4;
  const uint32_t ink = colours[AttributeColour(attribute & 0x0F)];
  const uint32_t paper = colours[AttributeColour(background)];
  const bool ninth_repeats = (mode_control & kLineGraphics) && character >= kFirstLineGraphic &&
                             character <= kLastLineGraphic;
  const uint8_t* glyph = &font_[character * kCellHeight];
  for (int line = 0; line < kCellHeight; ++line) {
    uint32_t* pixel = &out.pixels[static_cast<size_t>(row * kCellHeight + line) * out.width +
                                  column * kCellWidth];
    const uint8_t dots = glyph[line];
    for (int dot = 0; dot < kGlyphWidth; ++dot) pixel[dot] = (dots & (0x80 >> dot)) ? ink : paper;
    // The font has eight dots a line, so the ninth is paper, except for line graphics, whose
    // repeated eighth dot joins horizontal lines across cells.
    pixel[kGlyphWidth] = (ninth_repeats && (dots & 1)) ? ink : paper;
  }
}

int Vga::TextCursorLocation() const {
  if (mode_ != kModeText80x25 || (crtc_[kCursorStart] & kCursorDisabled)) return -1;
  // The CRTC's location is absolute, so the start is subtracted: location 165 with start 80 is
  // cell 85, row 1, column 5. A cursor outside the 2000 cells shown gives -1, as does a disabled
  // one.
  const int location = ((crtc_[kCursorHigh] << 8) | crtc_[kCursorLow]) - latched_start_;
  return location >= 0 && location < kTextColumns * kTextRows ? location : -1;
}

void Vga::DrawTextCursor(Frame& out) const {
  const int location = TextCursorLocation();
  if (location < 0) return;
  const int row = location / kTextColumns;
  const int column = location % kTextColumns;
  std::array<uint32_t, 256> colours;
  BuildColourTable(colours);
  const uint8_t attribute = PlaneByte(1, static_cast<uint16_t>(TextCellOffset(row, column)));
  const uint32_t ink = colours[AttributeColour(attribute & 0x0F)];
  const int first = crtc_[kCursorStart] & 0x1F;
  const int last = std::min(crtc_[kCursorEnd] & 0x1F, kCellHeight - 1);
  for (int line = first; line <= last; ++line) {
    uint32_t* pixel = &out.pixels[static_cast<size_t>(row * kCellHeight + line) * out.width +
                                  column * kCellWidth];
    std::fill(pixel, pixel + kCellWidth, ink);
  }
}

}  // namespace pelko::emu
