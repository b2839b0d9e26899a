// The tokens the encoder chooses and writes, and what each takes of the stream.
#pragma once

#include <cstdint>

#include "issue_format/lz91_format.h"

namespace pelko::issue {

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
