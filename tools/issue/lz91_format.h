// The LZ91 stream's tokens and their limits, shared by the encoder, the writer and the walker.
#pragma once

#include <cstdint>

namespace pelko::issue {

inline constexpr uint32_t kShortMatchMinLength = 2;
inline constexpr uint32_t kShortMatchMaxLength = 5;
inline constexpr uint32_t kShortMatchMaxDistance = 256;
inline constexpr uint32_t kLongMatchMinLength = 3;
inline constexpr uint32_t kLongFieldMaxLength = 9;   // the 3-bit length field
inline constexpr uint32_t kExtraByteMinLength = 10;  // lengths 3-9 take the 3-bit field
inline constexpr uint32_t kLongMatchMaxLength = 256;
inline constexpr uint32_t kLongMatchMaxDistance = 8192;
inline constexpr uint32_t kControlWordBits = 16;

// The marker stands directly after the token that brings the output to this size or more.
inline constexpr uint32_t kMarkerOutputSize = 40960;

// The end code as the issue's streams write it: the word F000h and the extra byte 0.
inline constexpr uint8_t kEndCodeBytes[3] = {0x00, 0xF0, 0x00};
inline constexpr uint8_t kEndCodeExtra = 0;
inline constexpr uint8_t kMarkerExtra = 1;

enum class TokenKind : uint8_t {
  kLiteral,     // flag 1, one byte
  kShortMatch,  // flags 0 0 h l, one offset byte
  kLongMatch,   // flags 0 1, a word with the length in its 3 low bits
  kExtraMatch,  // flags 0 1, a word with 0 in its 3 low bits, the length byte
};

struct Token {
  TokenKind kind = TokenKind::kLiteral;
  uint16_t length = 1;    // output bytes
  uint16_t distance = 0;  // how far back a match copies from (1 = the last byte)
};

// Flag bits and data bytes that a token takes in the stream.
inline constexpr uint32_t FlagBits(TokenKind kind) {
  return kind == TokenKind::kLiteral ? 1 : kind == TokenKind::kShortMatch ? 4 : 2;
}
inline constexpr uint32_t DataBytes(TokenKind kind) {
  return kind == TokenKind::kLongMatch ? 2 : kind == TokenKind::kExtraMatch ? 3 : 1;
}
inline constexpr uint32_t kMarkerFlagBits = 2;
inline constexpr uint32_t kMarkerDataBytes = 3;
inline constexpr uint32_t kEndCodeFlagBits = 2;
inline constexpr uint32_t kEndCodeDataBytes = 3;

}  // namespace pelko::issue
