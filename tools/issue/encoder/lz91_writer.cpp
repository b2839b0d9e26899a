// The LZ91 stream writer: a control word's place is kept free in the stream the moment the
// word before it is full, before the data bytes of the token whose flag filled it.
#include "tools/issue/encoder/lz91_writer.h"

#include "issue_format/little_endian.h"

namespace pelko::issue {

// Interleaves flag bits and data bytes in one stream: PutFlag gathers bits in control_ and stores
// a full word back at control_at_, while data bytes are appended at once. The constructor reserves
// two bytes for the first word. WriteStream puts the tokens in order and calls Finish last, which
// moves the stream out.
StreamWriter::StreamWriter() {
  stream_ = {0, 0};
}

void StreamWriter::PutFlag(uint32_t bit) {
  control_ |= bit << control_bits_;
  if (++control_bits_ < kControlWordBits) return;
  PutWord(stream_, control_at_, static_cast<uint16_t>(control_));
  control_at_ = stream_.size();
  stream_.insert(stream_.end(), {0, 0});
  control_ = 0;
  control_bits_ = 0;
}

void StreamWriter::PutLongWord(uint32_t distance, uint32_t length_field) {
  // Value 1234h with length field 5 becomes 34h, then 12h << 3 | 5 = 95h; a field above 7 would
  // spill into the distance bits.
  const uint32_t value = kLongMatchBias - distance;  // 0-8191
  PutByte(value & 0xFF);
  PutByte(((value >> 8) << 3) | length_field);
}

void StreamWriter::Put(const Token& token, uint8_t literal) {
  switch (token.kind) {
    case TokenKind::kLiteral:
      PutFlag(1);
      PutByte(literal);
      break;
    case TokenKind::kShortMatch: {
      const uint32_t code = token.length - kShortMatchMinLength;
      PutFlag(0);
      PutFlag(0);
      PutFlag(code >> 1);
      PutFlag(code & 1);
      PutByte(static_cast<uint8_t>(kShortMatchBias - token.distance));
      break;
    }
    case TokenKind::kLongMatch:
      PutFlag(0);
      PutFlag(1);
      PutLongWord(token.distance, token.length - 2);
      break;
    case TokenKind::kExtraMatch:
      PutFlag(0);
      PutFlag(1);
      // Field 0 stands in for the length, which follows less one in its own byte: 256 is stored as
      // 255.
      PutLongWord(token.distance, 0);
      PutByte(static_cast<uint8_t>(token.length - 1));
      break;
  }
}

void StreamWriter::Marker() {
  PutFlag(0);
  PutFlag(1);
  PutByte(kEndCodeBytes[0]);
  PutByte(kEndCodeBytes[1]);
  PutByte(kMarkerExtra);
}

std::vector<uint8_t> StreamWriter::Finish() {
  PutFlag(0);
  PutFlag(1);
  stream_.insert(stream_.end(), std::begin(kEndCodeBytes), std::end(kEndCodeBytes));
  // Unused high bits stay zero. If the second flag just filled a word, this writes an empty one,
  // already reserved before the end code.
  PutWord(stream_, control_at_, static_cast<uint16_t>(control_));
  return std::move(stream_);
}

std::vector<uint8_t> WriteStream(std::span<const uint8_t> data, std::span<const Token> tokens,
                                 uint32_t marker_at) {
  StreamWriter writer;
  size_t at = 0;
  for (const Token& token : tokens) {
    writer.Put(token, data[at]);
    // Compared before at moves on, so at most one token crosses: with marker_at 40,960, a token of
    // 5 at 40,958 does.
    const bool reaches_marker = at < marker_at && at + token.length >= marker_at;
    at += token.length;
    if (reaches_marker) writer.Marker();
  }
  return writer.Finish();
}

}  // namespace pelko::issue
