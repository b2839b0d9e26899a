// What the registers make of video memory access, the writes that take no direct path, and
// block writes (a string move). The byte-wise reads and writes are inline, in vga_access.h.
#include <algorithm>

#include "emu/vga.h"
#include "emu/vga_registers.h"

namespace pelko::emu {
namespace {

using namespace vga_reg;

constexpr uint8_t kAllPlanes = 0x0F;
constexpr uint8_t kLogicalFunction = 0x18;  // in the data rotate register

}  // namespace

void Vga::RefreshAccess() {
  window_ = SelectedWindow(graphics_[kMiscellaneous]);
  const uint8_t memory_mode = sequencer_[kMemoryMode];
  if (memory_mode & kChain4) {
    mapping_ = Mapping::kChain4;
  } else if (!(memory_mode & kOddEvenDisabled)) {
    mapping_ = Mapping::kOddEven;
  } else {
    mapping_ = Mapping::kPlanar;
  }
  const uint8_t write_mode = graphics_[kGraphicsMode] & 3;
  if (write_mode == 0 && graphics_[kDataRotate] == 0 &&
      (graphics_[kEnableSetReset] & kAllPlanes) == 0) {
    write_kind_ = WriteKind::kPlain;
  } else if (write_mode == 2 && (graphics_[kDataRotate] & kLogicalFunction) == 0) {
    write_kind_ = WriteKind::kColour;  // write mode 2 does not rotate its data
  } else {
    write_kind_ = WriteKind::kGeneral;
  }
}

// Every write mode with set/reset, rotation and the logical function, on the four lanes at once.
uint32_t Vga::GeneralWrittenLanes(uint8_t data) const {
  const uint8_t rotate = graphics_[kDataRotate] & 7;
  const uint8_t rotated = static_cast<uint8_t>((data >> rotate) | (data << (8 - rotate)));
  uint8_t bit_mask = graphics_[kBitMask];
  uint32_t value;
  switch (graphics_[kGraphicsMode] & 3) {
    case 0: {
      const uint32_t enabled = Lanes(graphics_[kEnableSetReset]);
      value = (Broadcast(rotated) & ~enabled) | (Lanes(graphics_[kSetReset]) & enabled);
      break;
    }
    case 1:
      return latches_;
    case 2:
      value = Lanes(data);
      break;
    default:
      bit_mask &= rotated;  // set/reset through a mask made of the rotated data
      value = Lanes(graphics_[kSetReset]);
      break;
  }
  switch ((graphics_[kDataRotate] & kLogicalFunction) >> 3) {
    case 1:
      value &= latches_;
      break;
    case 2:
      value |= latches_;
      break;
    case 3:
      value ^= latches_;
      break;
    default:
      break;
  }
  const uint32_t taken = Broadcast(bit_mask);  // the rest of each byte keeps the latch
  return (value & taken) | (latches_ & ~taken);
}

// Write mode 0 with no rotation, logical function, set/reset or bit mask stores the CPU's byte
// as it is: the writes of the 256-colour pictures.
bool Vga::WritesPlainBytes() const {
  return write_kind_ == WriteKind::kPlain && graphics_[kBitMask] == 0xFF;
}

// Chained, plain writes of a block that lies in the window go to the planes a word at a time:
// the pictures that every menu shows, which took a fifth of a headless tour byte by byte.
void Vga::WriteMemoryBlock(uint32_t address, std::span<const uint8_t> bytes) {
  const uint32_t offset = address - window_.base;
  const bool in_window = address >= window_.base && offset + bytes.size() <= window_.size;
  if (!in_window || mapping_ != Mapping::kChain4 || !WritesPlainBytes()) {
    for (size_t i = 0; i < bytes.size(); ++i)
      WriteMemory(address + static_cast<uint32_t>(i), bytes[i]);
    return;
  }
  changed_ |= !bytes.empty();
  WriteChainedBlock(offset, bytes);
}

// Chain-4 puts the bytes of an aligned CPU word into the four lanes of one plane word, so that a
// block goes to the planes a word at a time (a picture 64,000 bytes: 3 ms of a headless tour byte
// by byte, 0.3 ms so).
void Vga::WriteChainedBlock(uint32_t window_offset, std::span<const uint8_t> bytes) {
  const uint32_t map_lanes = Lanes(sequencer_[kMapMask]);
  size_t i = 0;
  while (i < bytes.size()) {
    const uint32_t a = (window_offset + static_cast<uint32_t>(i)) & 0xFFFF;
    uint32_t& word = memory_[a & 0xFFFC];
    if ((a & 3) == 0 && bytes.size() - i >= 4) {
      const uint32_t value = bytes[i] | (uint32_t{bytes[i + 1]} << 8) |
                             (uint32_t{bytes[i + 2]} << 16) | (uint32_t{bytes[i + 3]} << 24);
      word = (word & ~map_lanes) | (value & map_lanes);
      i += 4;
      continue;
    }
    const uint32_t lane = (0xFFu << (8 * (a & 3))) & map_lanes;
    word = (word & ~lane) | (Broadcast(bytes[i]) & lane);
    ++i;
  }
}

}  // namespace pelko::emu
