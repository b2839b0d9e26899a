// The VGA's I/O ports: indexed sequencer, CRTC and graphics controller registers, the
// attribute controller's index/data flip-flop, and the DAC with its separate read and
// write positions. Also the small accessors, the video BIOS cursor call and the loading of a
// character set.
#include <algorithm>

#include "charset/code_pages.h"
#include "emu/pc_font.h"
#include "emu/vga.h"
#include "emu/vga_registers.h"
#include "vga/ports.h"

namespace pelko::emu {
namespace {

using namespace vga_reg;
using namespace vga_port;

// Port writes land in register arrays and index latches, which the renderer and the read side then
// consult; an index port selects the register that the next access to its data port reaches. The
// attribute controller takes index and data through one port, so attribute_data_next_ tells which
// of them a byte is. Each port write accepted by OutToOtherPort sets changed_, which TakeChanged
// reports and clears. A new display start reaches the picture only after LatchDisplayStart has
// copied it to latched_start_.
constexpr uint8_t kDacStateReading = 0x03;
constexpr uint8_t kDacStateWriting = 0x00;
constexpr uint8_t kFloatingBus = 0xFF;
constexpr uint8_t kAttributeIndexBits = 0x1F;
constexpr int kVgaCodePage = 437;  // the character set of the VGA's own ROM

template <size_t N>
void WriteIndexed(std::array<uint8_t, N>& registers, uint8_t index, uint8_t value) {
  // The index port accepts any byte, so a write beyond the last register is dropped here instead
  // of running past the array.
  if (index < N) registers[index] = value;
}

template <size_t N>
uint8_t ReadIndexed(const std::array<uint8_t, N>& registers, uint8_t index) {
  return index < N ? registers[index] : kFloatingBus;
}

}  // namespace

Vga::Vga() : memory_(kPlaneSize, 0) {
  LoadCharacterSet(kVgaCodePage);
  SetMode(kModeText80x25);
}

void Vga::LoadCharacterSet(int code_page) {
  const auto& numbers = charset::kDosCodePageNumbers;
  const auto found = std::find(numbers.begin(), numbers.end(), code_page);
  // An unknown code page falls back to entry 0, and character_set_ then reports that entry's
  // number, not the one asked for. The fonts must stand in the same order as the numbers.
  const size_t font = found == numbers.end() ? 0 : static_cast<size_t>(found - numbers.begin());
  character_set_ = numbers[font];
  font_ = kPcFonts[font];
  changed_ = true;
}

int Vga::character_set() const {
  return character_set_;
}

// The ports that the inline Out does not take itself.
void Vga::OutToOtherPort(uint16_t port, uint8_t value) {
  switch (port) {
    case kAttributeWrite:
      WriteAttribute(value);
      break;
    case kMiscOutputWrite:
      misc_output_ = value;
      break;
    case kDacMask:
      dac_mask_ = value;
      break;
    case kDacReadIndex:
      dac_read_index_ = value;
      // Reading starts again at the entry's first component: after index 5, three data reads give
      // dac_[15], dac_[16] and dac_[17], and the fourth gives dac_[18].
      dac_read_component_ = 0;
      dac_reading_ = true;
      break;
    case kDacWriteIndex:
      // The write position counts components, not entries: index 10 becomes 30. Reading the port
      // divides by 3, so positions 30 to 32 all report entry 10.
      dac_write_position_ = value * 3u;
      dac_reading_ = false;
      break;
    case kCrtcIndex:
      crtc_index_ = value;
      break;
    case kCrtcData:
      WriteIndexed(crtc_, crtc_index_, value);
      break;
    default:
      // Returns before changed_ is set, so a write to an unhandled port causes no redraw.
      return;
  }
  changed_ = true;
}

uint8_t Vga::In(uint16_t port) {
  switch (port) {
    case kAttributeWrite:
      return attribute_index_;
    case kAttributeRead:
      return ReadIndexed(attribute_, attribute_index_ & kAttributeIndexBits);
    case kSequencerIndex:
      return sequencer_index_;
    case kSequencerData:
      return ReadIndexed(sequencer_, sequencer_index_);
    case kDacMask:
      return dac_mask_;
    case kDacReadIndex:
      return dac_reading_ ? kDacStateReading : kDacStateWriting;
    case kDacWriteIndex:
      return static_cast<uint8_t>(dac_write_position_ / 3);
    case kDacData:
      return ReadDacData();
    case kMiscOutputRead:
      return misc_output_;
    case kGraphicsIndex:
      return graphics_index_;
    case kGraphicsData:
      return ReadIndexed(graphics_, graphics_index_);
    case kCrtcIndex:
      return crtc_index_;
    case kCrtcData:
      return ReadIndexed(crtc_, crtc_index_);
    default:
      return kFloatingBus;
  }
}

void Vga::WriteAttribute(uint8_t value) {
  if (attribute_data_next_) {
    WriteIndexed(attribute_, attribute_index_ & kAttributeIndexBits, value);
  } else {
    // The palette address source bit is kept beside the five index bits because Render blanks the
    // picture while it is clear. Register accesses mask it off again, so 30h selects register 10h.
    attribute_index_ = value & (kAttributeIndexBits | kPaletteAddressSource);
  }
  attribute_data_next_ = !attribute_data_next_;
}

void Vga::ResetAttributeFlipFlop() {
  attribute_data_next_ = false;
}

uint8_t Vga::ReadDacData() {
  const auto level = static_cast<uint8_t>(dac_[dac_read_index_ * 3 + dac_read_component_]);
  if (++dac_read_component_ == 3) {
    dac_read_component_ = 0;
    ++dac_read_index_;
  }
  return level;
}

void Vga::SetCursorPosition(uint8_t row, uint8_t column) {
  cursor_row_ = row;
  cursor_column_ = column;
  // The CRTC holds the cursor as one cell number: row 2, column 5 is 165, stored as 00h and A5h.
  const uint16_t location = static_cast<uint16_t>(row * 80 + column);
  crtc_[kCursorHigh] = static_cast<uint8_t>(location >> 8);
  crtc_[kCursorLow] = static_cast<uint8_t>(location & 0xFF);
  changed_ = true;
}

uint8_t Vga::mode() const {
  return mode_;
}
uint8_t Vga::cursor_row() const {
  return cursor_row_;
}
uint8_t Vga::cursor_column() const {
  return cursor_column_;
}

void Vga::LatchDisplayStart() {
  const uint16_t start = DisplayStart();
  // Latching an unchanged start leaves changed_ alone, so a still picture is not marked for
  // redrawing.
  if (start != latched_start_) changed_ = true;
  latched_start_ = start;
}

bool Vga::changed() const {
  return changed_;
}

bool Vga::TakeChanged() {
  const bool changed = changed_;
  changed_ = false;
  return changed;
}

uint8_t Vga::DacLevel(uint8_t entry, int component) const {
  return static_cast<uint8_t>(dac_[entry * 3 + component]);
}
uint8_t Vga::AttributeRegister(uint8_t index) const {
  return ReadIndexed(attribute_, index);
}

uint16_t Vga::DisplayStart() const {
  // The two halves arrive by separate port writes, so between them this value can mix an old half
  // with a new one; the renderer therefore uses the latched copy.
  return static_cast<uint16_t>((crtc_[kStartHigh] << 8) | crtc_[kStartLow]);
}

uint16_t Vga::LatchedDisplayStart() const {
  return latched_start_;
}

double Vga::RetraceRateHz() const {
  constexpr double kDotClock = 25'175'000.0;
  constexpr double kDotsPerLine = 800.0;
  // The line rate is 25,175,000 / 800 = 31,468.75 a second; 525 lines give about 59.94 Hz, 449
  // about 70.09 Hz.
  const double lines = mode_ == kMode640x480x16 ? 525.0 : 449.0;
  return kDotClock / kDotsPerLine / lines;
}

}  // namespace pelko::emu
