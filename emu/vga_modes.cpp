// The video BIOS mode set: each mode's standard register values, its cleared screen and
// its default DAC palette.
#include <algorithm>

#include "emu/default_palettes.h"
#include "emu/vga.h"
#include "emu/vga_registers.h"

namespace pelko::emu {
namespace {

using namespace vga_reg;

struct ModeRegisters {
  uint8_t misc_output;
  std::array<uint8_t, 5> sequencer;
  std::array<uint8_t, 25> crtc;
  std::array<uint8_t, 9> graphics;
  std::array<uint8_t, 5> attribute_controls;  // attribute registers 10h-14h
};

// The 16-colour attribute palette: colours 0-15 show EGA entries 00h-05h, 14h, 07h, 38h-3Fh.
constexpr std::array<uint8_t, 16> kEgaAttributePalette = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

constexpr ModeRegisters kText80x25 = {
    0x67,
    {0x03, 0x00, 0x03, 0x00, 0x02},
    {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF},
    {0x0C, 0x00, 0x0F, 0x08, 0x00}};

constexpr ModeRegisters kPlanar640x480 = {
    0xE3,
    {0x03, 0x01, 0x0F, 0x00, 0x06},
    {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0xEA, 0x8C, 0xDF, 0x28, 0x00, 0xE7, 0x04, 0xE3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF},
    {0x01, 0x00, 0x0F, 0x00, 0x00}};

constexpr ModeRegisters kChained320x200 = {
    0x63,
    {0x03, 0x01, 0x0F, 0x00, 0x0E},
    {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
     0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF},
    {0x41, 0x00, 0x0F, 0x00, 0x00}};

const ModeRegisters& RegistersOf(uint8_t mode) {
  if (mode == kMode640x480x16) return kPlanar640x480;
  if (mode == kMode320x200x256) return kChained320x200;
  return kText80x25;
}

constexpr uint8_t kBlank = 0x20;
constexpr uint8_t kLightGreyOnBlack = 0x07;

}  // namespace

void Vga::SetMode(uint8_t mode) {
  // Modes other than the three are not offered; they fall back to text, like an unknown request.
  mode_ = (mode == kMode640x480x16 || mode == kMode320x200x256) ? mode : kModeText80x25;
  LoadModeRegisters(mode_);
  ClearMemory(mode_);
  LoadDefaultDac(mode_);
  cursor_row_ = 0;
  cursor_column_ = 0;
  latched_start_ = 0;
  changed_ = true;
}

void Vga::LoadModeRegisters(uint8_t mode) {
  const ModeRegisters& registers = RegistersOf(mode);
  misc_output_ = registers.misc_output;
  sequencer_ = registers.sequencer;
  crtc_ = registers.crtc;
  graphics_ = registers.graphics;
  RefreshAccess();
  const bool identity = mode == kMode320x200x256;
  for (uint8_t colour = 0; colour < 16; ++colour) {
    attribute_[colour] = identity ? colour : kEgaAttributePalette[colour];
  }
  std::copy(registers.attribute_controls.begin(), registers.attribute_controls.end(),
            attribute_.begin() + kAttributeModeControl);
  attribute_index_ = kPaletteAddressSource;
  attribute_data_next_ = false;
}

void Vga::ClearMemory(uint8_t mode) {
  std::fill(memory_.begin(), memory_.end(), 0);
  if (mode != kModeText80x25) return;
  // Odd/even: a cell's character lies in plane 0 and its attribute in plane 1, at the even offset.
  for (uint32_t offset = 0; offset < 0x8000; offset += 2)
    memory_[offset] = kBlank | (uint32_t{kLightGreyOnBlack} << 8);
}

void Vga::LoadDefaultDac(uint8_t mode) {
  const DacPalette& levels = mode == kMode320x200x256 ? DefaultPalette256() : DefaultPalette64();
  std::copy(levels.begin(), levels.end(), dac_.begin());
  dac_mask_ = 0xFF;
  dac_read_index_ = 0;
  dac_read_component_ = 0;
  dac_write_position_ = 0;
}

}  // namespace pelko::emu
