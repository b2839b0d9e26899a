// The VGA: four 64 KB planes, the sequencer, CRTC, graphics and attribute controllers,
// the DAC, and the video BIOS calls that the program makes. It models hardware state
// only and knows nothing of the magazine.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "emu/frame.h"

namespace pelko::emu {

inline constexpr uint8_t kModeText80x25 = 0x03;
inline constexpr uint8_t kMode640x480x16 = 0x12;
inline constexpr uint8_t kMode320x200x256 = 0x13;

inline constexpr uint32_t kGraphicsWindow = 0xA0000;  // A000h:0, 64 KB
inline constexpr uint32_t kTextWindow = 0xB8000;      // B800h:0, 32 KB

// Text mode is shown as 80x25 cells of 9x16 dots.
inline constexpr int kTextScreenWidth = 720;
inline constexpr int kTextScreenHeight = 400;

class Vga {
 public:
  Vga();

  // Video BIOS (interrupt 10h). SetMode clears the screen and loads the mode's standard
  // registers, its attribute palette and the default DAC palette.
  void SetMode(uint8_t mode);
  void SetCursorPosition(uint8_t row, uint8_t column);  // page 0
  // The text mode's character set: that of a DOS code page, as DOS loads it when told to use
  // the page; code page 437's, the VGA's own, for a page it has none of.
  void LoadCharacterSet(int code_page);
  int character_set() const;  // the code page of the characters the text screen draws
  uint8_t mode() const;
  uint8_t cursor_row() const;
  uint8_t cursor_column() const;

  // I/O ports 3C0h-3CFh and 3D4h/3D5h. The input status port 3DAh is answered by the Pc,
  // which owns the retrace clock; it calls ResetAttributeFlipFlop on every read of it.
  void Out(uint16_t port, uint8_t value);
  uint8_t In(uint16_t port);
  void ResetAttributeFlipFlop();

  // CPU access to video memory at physical addresses A0000h-AFFFFh and B8000h-BFFFFh.
  void WriteMemory(uint32_t address, uint8_t value);
  // The bytes written one after another from address on, as a string move writes them.
  void WriteMemoryBlock(uint32_t address, std::span<const uint8_t> bytes);
  uint8_t ReadMemory(uint32_t address);

  // Called by the Pc when a vertical retrace begins: the CRTC takes its start address.
  void LatchDisplayStart();
  // The display as the latest retrace left it: latched start, memory and DAC as they are now.
  void Render(Frame& out) const;
  // True once after anything that changes the output (memory, DAC, registers, start).
  bool TakeChanged();
  bool changed() const;  // what TakeChanged would answer, without taking it

  // Inspection for tests and backends.
  uint8_t PlaneByte(int plane, uint16_t offset) const;
  uint8_t DacLevel(uint8_t entry, int component) const;  // component 0 R, 1 G, 2 B
  uint8_t AttributeRegister(uint8_t index) const;
  uint16_t DisplayStart() const;         // CRTC 0Ch/0Dh as written now
  uint16_t LatchedDisplayStart() const;  // as the latest retrace took it
  double RetraceRateHz() const;          // of the current mode

 private:
  friend class Pc;  // draws the text cursor of the live view

  struct PlaneAddress {
    uint32_t lanes;   // byte lane p all ones: plane p takes part
    uint16_t offset;  // the byte within each plane
  };
  // The CPU window that graphics controller register 06h bits 2-3 select.
  struct MemoryWindow {
    uint32_t base;
    uint32_t size;
  };

  // How the CPU's addresses reach the planes: chain-4, odd/even, or every plane at once.
  enum class Mapping : uint8_t { kChain4, kOddEven, kPlanar };
  // How a write combines its data: write mode 0 or 2 with no rotation, logical function or
  // set/reset (the bit mask taken as it is), or any other way.
  enum class WriteKind : uint8_t { kPlain, kColour, kGeneral };

  // Video memory access (vga_access.h, vga_memory.cpp).
  static MemoryWindow SelectedWindow(uint8_t miscellaneous);
  static uint32_t Lanes(uint8_t planes);
  static uint32_t Broadcast(uint8_t value);
  void RefreshAccess();  // window_, mapping_ and write_kind_ from the registers
  bool MapAddress(uint32_t address, PlaneAddress& out) const;
  bool WritesPlainBytes() const;
  uint32_t WrittenLanes(uint8_t data) const;
  uint32_t GeneralWrittenLanes(uint8_t data) const;
  void WriteChainedBlock(uint32_t window_offset, std::span<const uint8_t> bytes);
  uint8_t ReadPlaneData(const PlaneAddress& where) const;

  // Ports (vga_access.h, vga_ports.cpp).
  void OutToOtherPort(uint16_t port, uint8_t value);
  void WriteAttribute(uint8_t value);
  void WriteDacData(uint8_t value);
  uint8_t ReadDacData();

  // Display output (vga_render.cpp).
  void BuildColourTable(std::array<uint32_t, 256>& out) const;
  uint8_t AttributeColour(uint8_t colour) const;
  uint32_t DisplayByteAddress(uint32_t memory_address) const;
  void RenderChunky(Frame& out) const;
  void RenderPlanar(Frame& out) const;
  void RenderText(Frame& out) const;
  uint32_t TextCellOffset(int row, int column) const;  // in planes 0 (character) and 1
  // attribute_flip: bits of the cell's attribute shown inverted (the text-mode mouse cursor).
  void RenderTextCell(Frame& out, int row, int column, uint8_t attribute_flip,
                      const std::array<uint32_t, 256>& colours) const;
  int TextCursorLocation() const;  // the cell under the text cursor, or -1 while none shows
  void DrawTextCursor(Frame& out) const;
  uint32_t PixelValueColour(uint8_t value) const;  // a graphics pixel of this value, as shown

  // Mode sets (vga_modes.cpp).
  void LoadModeRegisters(uint8_t mode);
  void ClearMemory(uint8_t mode);
  void LoadDefaultDac(uint8_t mode);

  // The four planes side by side: word o holds byte o of plane p in byte lane p (bits 8p to
  // 8p+7), so that the latches load, and a write reaches every plane, as one word.
  std::vector<uint32_t> memory_;
  uint32_t latches_ = 0;  // lane p: plane p's latch
  // What the sequencer and graphics controller make of a CPU access, worked out again whenever
  // one of their registers changes (but the bit mask, which a write reads as it is).
  MemoryWindow window_{};
  Mapping mapping_ = Mapping::kPlanar;
  WriteKind write_kind_ = WriteKind::kGeneral;

  uint8_t misc_output_ = 0;
  uint8_t sequencer_index_ = 0;
  std::array<uint8_t, 5> sequencer_{};
  uint8_t crtc_index_ = 0;
  std::array<uint8_t, 25> crtc_{};
  uint8_t graphics_index_ = 0;
  std::array<uint8_t, 9> graphics_{};
  uint8_t attribute_index_ = 0;  // bits 0-4 the register, bit 5 the palette address source
  bool attribute_data_next_ = false;
  std::array<uint8_t, 21> attribute_{};

  // The DAC's levels, R, G, B per entry, 0-63 each, in 16-bit cells: a store to a byte may
  // alias any member, so with byte cells the compiler read the write position from memory again
  // after every level; so it keeps it in a register through the program's upload loop (a headless
  // tour's seven million DAC writes: 6.7 ms in byte cells, 3.7 ms so).
  std::array<uint16_t, 256 * 3> dac_{};
  uint8_t dac_mask_ = 0xFF;
  uint32_t dac_write_position_ = 0;  // the level the next write takes: 3 x index + component
  uint8_t dac_read_index_ = 0;
  uint8_t dac_read_component_ = 0;
  bool dac_reading_ = false;  // the state that 3C7h reports

  uint8_t mode_ = kModeText80x25;
  int character_set_ = 0;
  const uint8_t* font_ = nullptr;  // the character set's glyphs, 16 bytes each
  uint8_t cursor_row_ = 0;
  uint8_t cursor_column_ = 0;
  uint16_t latched_start_ = 0;
  bool changed_ = true;
};

}  // namespace pelko::emu

#include "emu/vga_access.h"  // IWYU pragma: export
