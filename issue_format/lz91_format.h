// The LZ91 stream's constants: its control words, the reach and length of its matches, the end
// code and the marker. The decoder, the encoder and the stream walker all read them here.
#pragma once

#include <cstdint>

namespace pelko {

// Flag bits come in 16-bit little-endian control words, taken from the lowest bit up.
inline constexpr uint32_t kControlWordBits = 16;

// Flags 0 0 h l and one offset byte: 2h + l + 2 bytes from 256 - offset back.
inline constexpr uint32_t kShortMatchBias = 256;
inline constexpr uint32_t kShortMatchMinLength = 2;
inline constexpr uint32_t kShortMatchMaxLength = 5;
inline constexpr uint32_t kShortMatchMaxDistance = kShortMatchBias;

// Flags 0 1 and a word: its top 13 bits give 8192 - offset back, its low 3 bits the length less
// 2; with 0 there, an extra byte follows and gives the length less 1.
inline constexpr uint32_t kLongMatchBias = 8192;
inline constexpr uint32_t kLongMatchMinLength = 3;
inline constexpr uint32_t kLongFieldMaxLength = 9;   // the 3-bit length field
inline constexpr uint32_t kExtraByteMinLength = 10;  // lengths 3-9 take the 3-bit field
inline constexpr uint32_t kLongMatchMaxLength = 256;
inline constexpr uint32_t kLongMatchMaxDistance = kLongMatchBias;

// Extra bytes 0 and 1 are no lengths: 0 ends the stream, 1 is the marker, which does nothing.
inline constexpr uint8_t kEndCodeExtra = 0;
inline constexpr uint8_t kMarkerExtra = 1;

// The marker stands directly after the token that brings the output to this size or more.
inline constexpr uint32_t kMarkerOutputSize = 40960;

// The end code as the streams write it: the word F000h and the extra byte 0.
inline constexpr uint8_t kEndCodeBytes[3] = {0x00, 0xF0, kEndCodeExtra};

}  // namespace pelko
