// CPU access to video memory: the memory map, chain-4 and odd/even addressing, the
// latches, the write modes with set/reset, rotation, logical function and bit mask,
// and the read modes.
#include <bit>

#include "emu/vga.h"
#include "emu/vga_registers.h"

namespace pelko::emu {
namespace {

using namespace vga_reg;

constexpr uint8_t kAllPlanes = 0x0F;

// The CPU window that graphics controller register 06h bits 2-3 select.
struct MemoryWindow {
  uint32_t base;
  uint32_t size;
};

MemoryWindow SelectedWindow(uint8_t miscellaneous) {
  switch ((miscellaneous >> 2) & 3) {
    case 0:
      return {0xA0000, 0x20000};
    case 1:
      return {0xA0000, 0x10000};
    case 2:
      return {0xB0000, 0x8000};
    default:
      return {0xB8000, 0x8000};
  }
}

uint8_t ApplyLogicalFunction(uint8_t value, uint8_t latch, uint8_t function) {
  switch (function) {
    case 1:
      return value & latch;
    case 2:
      return value | latch;
    case 3:
      return value ^ latch;
    default:
      return value;
  }
}

uint8_t FillFromBit(uint8_t value, int bit) {
  return ((value >> bit) & 1) ? 0xFF : 0x00;
}

}  // namespace

bool Vga::MapAddress(uint32_t address, PlaneAddress& out) const {
  const MemoryWindow window = SelectedWindow(graphics_[kMiscellaneous]);
  if (address < window.base || address >= window.base + window.size) return false;
  const uint32_t a = (address - window.base) & 0xFFFF;
  const uint8_t memory_mode = sequencer_[kMemoryMode];
  if (memory_mode & kChain4) {
    // The IBM VGA keeps the CPU address bits: byte a goes to plane a&3 at offset a&FFFCh.
    out = {static_cast<uint8_t>(1u << (a & 3)), static_cast<uint16_t>(a & 0xFFFC)};
  } else if (!(memory_mode & kOddEvenDisabled)) {
    out = {static_cast<uint8_t>(1u << (a & 1)), static_cast<uint16_t>(a & 0xFFFE)};
  } else {
    out = {kAllPlanes, static_cast<uint16_t>(a)};
  }
  return true;
}

// What a write does to each plane, taken from the graphics controller once for all four.
struct Vga::WriteSetup {
  uint8_t mode;
  uint8_t rotated;   // the data rotated as register 03h says
  uint8_t function;  // 0 replace, 1 AND, 2 OR, 3 XOR with the latch
  uint8_t bit_mask;  // bits taken from the processed value; the rest keep the latch
};

Vga::WriteSetup Vga::SetUpWrite(uint8_t data) const {
  const uint8_t rotate = graphics_[kDataRotate] & 7;
  const uint8_t rotated = static_cast<uint8_t>((data >> rotate) | (data << (8 - rotate)));
  const uint8_t mode = graphics_[kGraphicsMode] & 3;
  uint8_t bit_mask = graphics_[kBitMask];
  if (mode == 3) bit_mask &= rotated;  // set/reset through a mask made of the rotated data
  return {mode, rotated, static_cast<uint8_t>((graphics_[kDataRotate] >> 3) & 3), bit_mask};
}

uint8_t Vga::ProcessWrite(const WriteSetup& setup, int plane, uint8_t data) const {
  const uint8_t latch = latches_[plane];
  if (setup.mode == 1) return latch;
  uint8_t value = setup.rotated;
  if (setup.mode == 0) {
    if (graphics_[kEnableSetReset] & (1u << plane))
      value = FillFromBit(graphics_[kSetReset], plane);
  } else if (setup.mode == 2) {
    value = FillFromBit(data, plane);
  } else {
    value = FillFromBit(graphics_[kSetReset], plane);
  }
  value = ApplyLogicalFunction(value, latch, setup.function);
  return static_cast<uint8_t>((value & setup.bit_mask) | (latch & ~setup.bit_mask));
}

// Write mode 0 with no rotation, logical function, set/reset or bit mask stores the CPU's byte
// as it is: the writes of the 256-colour pictures and the text screen, taken straight (the
// general path cost half of a headless tour).
bool Vga::WritesPlainBytes() const {
  return (graphics_[kGraphicsMode] & 3) == 0 && graphics_[kDataRotate] == 0 &&
         (graphics_[kEnableSetReset] & kAllPlanes) == 0 && graphics_[kBitMask] == 0xFF;
}

void Vga::WriteMemory(uint32_t address, uint8_t value) {
  PlaneAddress where;
  if (!MapAddress(address, where)) return;
  changed_ = true;
  const uint8_t planes = where.planes & sequencer_[kMapMask] & kAllPlanes;
  uint8_t* at = &planes_[where.offset];
  if (WritesPlainBytes()) {
    for (int plane = 0; plane < 4; ++plane) {
      if (planes & (1u << plane)) at[plane * kPlaneSize] = value;
    }
    return;
  }
  const WriteSetup setup = SetUpWrite(value);
  if (planes == kAllPlanes && setup.mode == 2 && setup.function == 0) {
    // Write mode 2 into every plane, replacing: the article reader's text and bar, straight.
    for (int plane = 0; plane < 4; ++plane) {
      at[plane * kPlaneSize] = static_cast<uint8_t>((FillFromBit(value, plane) & setup.bit_mask) |
                                                    (latches_[plane] & ~setup.bit_mask));
    }
    return;
  }
  for (int plane = 0; plane < 4; ++plane) {
    if (planes & (1u << plane)) at[plane * kPlaneSize] = ProcessWrite(setup, plane, value);
  }
}

// Chained, plain writes of a block that lies in the window take each byte straight to its plane:
// the pictures that every menu shows, which took a fifth of a headless tour byte by byte (the
// tour: 127 ms rather than 160 ms).
void Vga::WriteMemoryBlock(uint32_t address, std::span<const uint8_t> bytes) {
  const MemoryWindow window = SelectedWindow(graphics_[kMiscellaneous]);
  const bool in_window =
      address >= window.base && address - window.base + bytes.size() <= window.size;
  if (!in_window || !(sequencer_[kMemoryMode] & kChain4) || !WritesPlainBytes()) {
    for (size_t i = 0; i < bytes.size(); ++i)
      WriteMemory(address + static_cast<uint32_t>(i), bytes[i]);
    return;
  }
  changed_ |= !bytes.empty();
  const uint8_t map_mask = sequencer_[kMapMask];
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint32_t a = (address - window.base + static_cast<uint32_t>(i)) & 0xFFFF;
    const uint32_t plane = a & 3;
    if (map_mask & (1u << plane)) planes_[plane * kPlaneSize + (a & 0xFFFC)] = bytes[i];
  }
}

uint8_t Vga::ReadPlaneData(const PlaneAddress& where) const {
  if (graphics_[kGraphicsMode] & kReadMode1) {
    const uint8_t compare = graphics_[kColourCompare];
    const uint8_t care = graphics_[kColourDontCare];
    uint8_t differs = 0;
    for (int plane = 0; plane < 4; ++plane) {
      if (!(care & (1u << plane))) continue;
      differs |= latches_[plane] ^ FillFromBit(compare, plane);
    }
    return static_cast<uint8_t>(~differs);
  }
  // Chain-4 and odd/even reads take the plane from the address; otherwise the read map select.
  const int plane =
      where.planes == kAllPlanes ? (graphics_[kReadMapSelect] & 3) : std::countr_zero(where.planes);
  return latches_[plane];
}

uint8_t Vga::ReadMemory(uint32_t address) {
  PlaneAddress where;
  if (!MapAddress(address, where)) return 0xFF;
  for (int plane = 0; plane < 4; ++plane)
    latches_[plane] = planes_[plane * kPlaneSize + where.offset];
  return ReadPlaneData(where);
}

uint8_t Vga::PlaneByte(int plane, uint16_t offset) const {
  return planes_[(plane & 3) * kPlaneSize + offset];
}

}  // namespace pelko::emu
