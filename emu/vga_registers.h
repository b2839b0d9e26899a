// Register indices and bits of the VGA that more than one of the emulator's files uses.
#pragma once

#include <cstdint>

namespace pelko::emu::vga_reg {

inline constexpr uint32_t kPlaneSize = 0x10000;

// Sequencer.
inline constexpr uint8_t kMapMask = 0x02;
inline constexpr uint8_t kMemoryMode = 0x04;
inline constexpr uint8_t kChain4 = 0x08;
inline constexpr uint8_t kOddEvenDisabled = 0x04;

// CRTC.
inline constexpr uint8_t kCursorStart = 0x0A;
inline constexpr uint8_t kCursorEnd = 0x0B;
inline constexpr uint8_t kStartHigh = 0x0C;
inline constexpr uint8_t kStartLow = 0x0D;
inline constexpr uint8_t kCursorHigh = 0x0E;
inline constexpr uint8_t kCursorLow = 0x0F;
inline constexpr uint8_t kOffset = 0x13;
inline constexpr uint8_t kUnderlineLocation = 0x14;
inline constexpr uint8_t kModeControl = 0x17;
inline constexpr uint8_t kDoubleWord = 0x40;      // in the underline location register
inline constexpr uint8_t kByteMode = 0x40;        // in the mode control register
inline constexpr uint8_t kCursorDisabled = 0x20;  // in the cursor start register

// Graphics controller.
inline constexpr uint8_t kSetReset = 0x00;
inline constexpr uint8_t kEnableSetReset = 0x01;
inline constexpr uint8_t kColourCompare = 0x02;
inline constexpr uint8_t kDataRotate = 0x03;
inline constexpr uint8_t kReadMapSelect = 0x04;
inline constexpr uint8_t kGraphicsMode = 0x05;
inline constexpr uint8_t kMiscellaneous = 0x06;
inline constexpr uint8_t kColourDontCare = 0x07;
inline constexpr uint8_t kBitMask = 0x08;
inline constexpr uint8_t kReadMode1 = 0x08;  // in the graphics mode register

// Attribute controller.
inline constexpr uint8_t kAttributeModeControl = 0x10;
inline constexpr uint8_t kColourPlaneEnable = 0x12;
inline constexpr uint8_t kColourSelect = 0x14;
inline constexpr uint8_t kPaletteAddressSource =
    0x20;                                       // in the index: the display reads the palette
inline constexpr uint8_t kLineGraphics = 0x04;  // mode control: 9th dot of C0h-DFh repeats the 8th
inline constexpr uint8_t kBlinkEnable = 0x08;   // mode control: attribute bit 7 blinks
inline constexpr uint8_t kPalette54Select = 0x80;  // mode control: colour select gives bits 5-4

}  // namespace pelko::emu::vga_reg
