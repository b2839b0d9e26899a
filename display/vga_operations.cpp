// The VGA operations in terms of the PC: the video BIOS, the VGA's I/O ports and video memory.
#include "display/vga_operations.h"

#include "context/magazine.h"
#include "emu/pc.h"
#include "emu/vga.h"
#include "vga/ports.h"

namespace pelko {
namespace {

using namespace vga_port;

constexpr uint8_t kSequencerMapMask = 0x02;
constexpr uint8_t kSequencerMemoryMode = 0x04;
constexpr uint8_t kUnchainedMemoryMode = 0x06;  // extended memory, odd/even off, chain 4 off

constexpr uint8_t kCrtcStartHigh = 0x0C;
constexpr uint8_t kCrtcStartLow = 0x0D;
constexpr uint8_t kCrtcUnderlineLocation = 0x14;
constexpr uint8_t kCrtcModeControl = 0x17;
constexpr uint8_t kByteModeControl = 0xE3;  // byte addressing instead of double-word

constexpr uint8_t kGraphicsMode = 0x05;
constexpr uint8_t kWriteMode2 = 0x02;
constexpr uint8_t kGraphicsBitMask = 0x08;

constexpr uint8_t kAttributePaletteEntries = 16;
constexpr uint8_t kAttributeDisplayOn = 0x20;  // palette address source: the display reads again

void WriteIndexed(emu::Pc& pc, uint16_t index_port, uint8_t index, uint8_t value) {
  pc.Out(index_port, index);
  pc.Out(static_cast<uint16_t>(index_port + 1), value);
}

bool InRetrace(Magazine& m) {
  return (m.pc.In(kInputStatus) & kVerticalRetrace) != 0;
}

}  // namespace

void SetVideoMode(Magazine& m, uint8_t mode) {
  m.pc.vga().SetMode(mode);
}

// Returns at once if a retrace is already running, so counting frames needs WaitRetraceEnd between
// two calls, as WaitFrames does.
void WaitRetraceStart(Magazine& m) {
  while (!InRetrace(m)) {
  }
}

void WaitRetraceEnd(Magazine& m) {
  while (InRetrace(m)) {
  }
}

// The index counts colours, not bytes: the DAC moves to the next colour after three levels, so 48
// bytes from index 0 fill colours 0 to 15.
void DacWrite(Magazine& m, uint8_t index, std::span<const uint8_t> bytes) {
  m.pc.Out(kDacWriteIndex, index);
  for (uint8_t level : bytes) m.pc.Out(kDacData, level);
}

void DacRead(Magazine& m, uint8_t index, std::span<uint8_t> into) {
  m.pc.Out(kDacReadIndex, index);
  for (uint8_t& level : into) level = m.pc.In(kDacData);
}

void EnterUnchainedMode(Magazine& m) {
  WriteIndexed(m.pc, kSequencerIndex, kSequencerMemoryMode, kUnchainedMemoryMode);
  WriteIndexed(m.pc, kCrtcIndex, kCrtcModeControl, kByteModeControl);
  WriteIndexed(m.pc, kCrtcIndex, kCrtcUnderlineLocation, 0x00);
}

void SetPlaneMask(Magazine& m, uint8_t planes) {
  WriteIndexed(m.pc, kSequencerIndex, kSequencerMapMask, planes);
}

void SetDisplayStart(Magazine& m, uint16_t address) {
  WriteIndexed(m.pc, kCrtcIndex, kCrtcStartHigh, static_cast<uint8_t>(address >> 8));
  WriteIndexed(m.pc, kCrtcIndex, kCrtcStartLow, static_cast<uint8_t>(address & 0xFF));
}

// The PC is taken once: a byte stored into the VGA might, for all the compiler knows, change the
// reference that m holds, so through m it read the PC's address and the graphics index again
// after each port write (the reader's 4.4 million calls of a headless tour: 15 ms, now 10.5).
void WritePlanarPixels(Magazine& m, uint16_t offset, uint8_t bit_mask, uint8_t colour) {
  emu::Pc& pc = m.pc;
  WriteIndexed(pc, kGraphicsIndex, kGraphicsMode, kWriteMode2);
  WriteIndexed(pc, kGraphicsIndex, kGraphicsBitMask, bit_mask);
  // The read loads the latches with this byte, so the pixels outside the mask keep their colour.
  pc.vga().ReadMemory(emu::kGraphicsWindow + offset);
  pc.vga().WriteMemory(emu::kGraphicsWindow + offset, colour);
}

void SetAttributeIdentity(Magazine& m) {
  for (uint8_t i = 0; i < kAttributePaletteEntries; ++i) {
    m.pc.In(kInputStatus);  // puts the attribute controller's flip-flop on the index
    m.pc.Out(kAttributeWrite, i);
    m.pc.Out(kAttributeWrite, i);
  }
  m.pc.Out(kAttributeWrite, kAttributeDisplayOn);
}

void SetTextCursor(Magazine& m, uint8_t row, uint8_t column) {
  m.pc.vga().SetCursorPosition(row, column);
}

// The offset can reach 65,535, beyond the 64,000 visible bytes, so callers keep it in range, as
// PutPixel does.
void WriteScreenByte(Magazine& m, uint16_t offset, uint8_t value) {
  m.pc.vga().WriteMemory(emu::kGraphicsWindow + offset, value);
}

void WriteScreenBytes(Magazine& m, uint16_t offset, std::span<const uint8_t> bytes) {
  m.pc.vga().WriteMemoryBlock(emu::kGraphicsWindow + offset, bytes);
}

uint8_t ReadScreenByte(Magazine& m, uint16_t offset) {
  return m.pc.vga().ReadMemory(emu::kGraphicsWindow + offset);
}

void WriteTextByte(Magazine& m, uint16_t offset, uint8_t value) {
  m.pc.vga().WriteMemory(emu::kTextWindow + offset, value);
}

}  // namespace pelko
