// The VGA's I/O ports, named for the registers behind them: the PC that emulates them and the
// code that speaks to them both write these names, never the numbers.
#pragma once

#include <cstdint>

namespace pelko::vga_port {

// The VGA answers every port from the first to the last.
inline constexpr uint16_t kFirst = 0x3C0;
inline constexpr uint16_t kLast = 0x3DF;

// The attribute controller takes its index and its data at one port, by turns.
inline constexpr uint16_t kAttributeWrite = 0x3C0;
inline constexpr uint16_t kAttributeRead = 0x3C1;
inline constexpr uint16_t kMiscOutputWrite = 0x3C2;
inline constexpr uint16_t kSequencerIndex = 0x3C4;
inline constexpr uint16_t kSequencerData = 0x3C5;
inline constexpr uint16_t kDacMask = 0x3C6;
inline constexpr uint16_t kDacReadIndex = 0x3C7;  // reads answer the DAC state
inline constexpr uint16_t kDacWriteIndex = 0x3C8;
inline constexpr uint16_t kDacData = 0x3C9;
inline constexpr uint16_t kMiscOutputRead = 0x3CC;
inline constexpr uint16_t kGraphicsIndex = 0x3CE;
inline constexpr uint16_t kGraphicsData = 0x3CF;
inline constexpr uint16_t kCrtcIndex = 0x3D4;
inline constexpr uint16_t kCrtcData = 0x3D5;
inline constexpr uint16_t kInputStatus = 0x3DA;  // input status 1; a read also resets the
                                                 // attribute controller's turn to the index

// Input status 1's bits.
inline constexpr uint8_t kDisplayDisabled = 0x01;
inline constexpr uint8_t kVerticalRetrace = 0x08;

}  // namespace pelko::vga_port
