// Block writes to video memory: a string move of chained, plain bytes straight to the planes.
// The byte-wise reads and writes are inline, in vga_access.h.
#include "emu/vga.h"
#include "emu/vga_registers.h"

namespace pelko::emu {
namespace {

using namespace vga_reg;

constexpr uint8_t kAllPlanes = 0x0F;

}  // namespace

// Write mode 0 with no rotation, logical function, set/reset or bit mask stores the CPU's byte
// as it is: the writes of the 256-colour pictures.
bool Vga::WritesPlainBytes() const {
  return (graphics_[kGraphicsMode] & 3) == 0 && graphics_[kDataRotate] == 0 &&
         (graphics_[kEnableSetReset] & kAllPlanes) == 0 && graphics_[kBitMask] == 0xFF;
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
    if (!(map_mask & (1u << plane))) continue;
    uint32_t& word = memory_[a & 0xFFFC];
    word = (word & ~(0xFFu << (8 * plane))) | (uint32_t{bytes[i]} << (8 * plane));
  }
}

}  // namespace pelko::emu
