// The VGA operations that the rest of the magazine relies on, in terms of the PC's ports,
// video memory and video BIOS.
#pragma once

#include <cstdint>
#include <span>

namespace pelko {

struct Magazine;

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kScreenBytes = kScreenWidth * kScreenHeight;  // 64,000
inline constexpr int kReaderWidth = 640;
inline constexpr int kReaderHeight = 480;
inline constexpr int kReaderBytesPerLine = 80;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

void SetVideoMode(Magazine& m, uint8_t mode);
void WaitRetraceStart(Magazine& m);
void WaitRetraceEnd(Magazine& m);
void DacWrite(Magazine& m, uint8_t index, std::span<const uint8_t> bytes);
void DacRead(Magazine& m, uint8_t index, std::span<uint8_t> into);
void EnterUnchainedMode(Magazine& m);
void SetPlaneMask(Magazine& m, uint8_t planes);
void SetDisplayStart(Magazine& m, uint16_t address);
void WritePlanarPixels(Magazine& m, uint16_t offset, uint8_t bit_mask, uint8_t colour);
void SetAttributeIdentity(Magazine& m);
void SetTextCursor(Magazine& m, uint8_t row, uint8_t column);

// Byte access to the graphics window at A000h:offset, and to the text screen at B800h:offset.
void WriteScreenByte(Magazine& m, uint16_t offset, uint8_t value);
// The bytes one after another from offset on, as a string move writes them.
void WriteScreenBytes(Magazine& m, uint16_t offset, std::span<const uint8_t> bytes);
uint8_t ReadScreenByte(Magazine& m, uint16_t offset);
void WriteTextByte(Magazine& m, uint16_t offset, uint8_t value);

}  // namespace pelko
