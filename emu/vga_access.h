// The VGA's paths that a program takes millions of times a run: writes to the indexed registers
// and the DAC, and video memory reads and writes. They are inline so that the program's port
// write or memory access costs no call: a headless tour makes 25 million port writes and ten
// million memory accesses, and through calls they took two thirds of its time. A memory access
// reads what the registers make of it (window, mapping, kind of write) from a few fields that
// a register write works out again only when its value changes, not from the registers.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "emu/vga.h"
#include "emu/vga_registers.h"
#include "vga/ports.h"

namespace pelko::emu {

inline void Vga::Out(uint16_t port, uint8_t value) {
  switch (port) {
    case vga_port::kSequencerIndex:
      sequencer_index_ = value;
      break;
    case vga_port::kSequencerData:
      if (sequencer_index_ < sequencer_.size() && sequencer_[sequencer_index_] != value) {
        sequencer_[sequencer_index_] = value;
        RefreshAccess();
      }
      break;
    case vga_port::kGraphicsIndex:
      graphics_index_ = value;
      break;
    case vga_port::kGraphicsData:
      if (graphics_index_ < graphics_.size() && graphics_[graphics_index_] != value) {
        graphics_[graphics_index_] = value;
        if (graphics_index_ != vga_reg::kBitMask) RefreshAccess();
      }
      break;
    case vga_port::kDacData:
      WriteDacData(value);
      break;
    default:
      OutToOtherPort(port, value);
      return;
  }
  changed_ = true;
}

inline void Vga::WriteDacData(uint8_t value) {
  dac_[dac_write_position_] = value & 0x3F;
  // After entry 255's third level the position wraps to entry 0.
  dac_write_position_ = dac_write_position_ + 1 == dac_.size() ? 0 : dac_write_position_ + 1;
}

inline Vga::MemoryWindow Vga::SelectedWindow(uint8_t miscellaneous) {
  static constexpr MemoryWindow kWindows[4] = {
      {0xA0000, 0x20000}, {0xA0000, 0x10000}, {0xB0000, 0x8000}, {0xB8000, 0x8000}};
  return kWindows[(miscellaneous >> 2) & 3];
}

// A byte lane of all ones for each of the four low bits that is set: plane p's in lane p.
inline uint32_t Vga::Lanes(uint8_t planes) {
  static constexpr auto kLanes = [] {
    std::array<uint32_t, 16> lanes{};
    for (uint32_t bits = 0; bits < 16; ++bits) {
      for (uint32_t plane = 0; plane < 4; ++plane)
        if (bits & (1u << plane)) lanes[bits] |= 0xFFu << (8 * plane);
    }
    return lanes;
  }();
  return kLanes[planes & 0x0F];
}

inline uint32_t Vga::Broadcast(uint8_t value) {
  return value * 0x01010101u;
}

inline bool Vga::MapAddress(uint32_t address, PlaneAddress& out) const {
  const uint32_t a = address - window_.base;
  if (a >= window_.size) return false;
  switch (mapping_) {
    case Mapping::kChain4:
      // The IBM VGA keeps the CPU address bits: byte a goes to plane a&3 at offset a&FFFCh.
      out = {0xFFu << (8 * (a & 3)), static_cast<uint16_t>(a & 0xFFFC)};
      break;
    case Mapping::kOddEven:
      out = {0xFFu << (8 * (a & 1)), static_cast<uint16_t>(a & 0xFFFE)};
      break;
    case Mapping::kPlanar:
      out = {Lanes(0x0F), static_cast<uint16_t>(a)};
      break;
  }
  return true;
}

// What a write of data makes of each plane's byte, from the graphics controller and the latches.
inline uint32_t Vga::WrittenLanes(uint8_t data) const {
  uint32_t value;
  switch (write_kind_) {
    case WriteKind::kPlain:
      value = Broadcast(data);
      break;
    case WriteKind::kColour:
      value = Lanes(data);
      break;
    default:
      return GeneralWrittenLanes(data);
  }
  const uint32_t taken = Broadcast(graphics_[vga_reg::kBitMask]);  // the rest keeps the latch
  return (value & taken) | (latches_ & ~taken);
}

inline void Vga::WriteMemory(uint32_t address, uint8_t value) {
  PlaneAddress where{};
  if (!MapAddress(address, where)) return;
  changed_ = true;
  const uint32_t lanes = where.lanes & Lanes(sequencer_[vga_reg::kMapMask]);
  uint32_t& word = memory_[where.offset];
  word = (word & ~lanes) | (WrittenLanes(value) & lanes);
}

inline uint8_t Vga::ReadPlaneData(const PlaneAddress& where) const {
  using namespace vga_reg;
  if (graphics_[kGraphicsMode] & kReadMode1) {
    const uint32_t differs =
        (latches_ ^ Lanes(graphics_[kColourCompare])) & Lanes(graphics_[kColourDontCare]);
    const uint32_t halves = differs | (differs >> 16);
    return static_cast<uint8_t>(~(halves | (halves >> 8)));
  }
  // Chain-4 and odd/even reads take the plane from the address; otherwise the read map select.
  const int plane = where.lanes == Lanes(0x0F) ? (graphics_[kReadMapSelect] & 3)
                                               : std::countr_zero(where.lanes) / 8;
  return static_cast<uint8_t>(latches_ >> (8 * plane));
}

inline uint8_t Vga::ReadMemory(uint32_t address) {
  PlaneAddress where{};
  if (!MapAddress(address, where)) return 0xFF;
  latches_ = memory_[where.offset];
  return ReadPlaneData(where);
}

inline uint8_t Vga::PlaneByte(int plane, uint16_t offset) const {
  return static_cast<uint8_t>(memory_[offset] >> (8 * (plane & 3)));
}

}  // namespace pelko::emu
