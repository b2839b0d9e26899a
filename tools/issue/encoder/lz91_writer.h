// Writes LZ91 tokens into a stream, with each control word where the decoder fetches it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/issue/encoder/lz91_tokens.h"

namespace pelko::issue {

class StreamWriter {
 public:
  StreamWriter();

  void Put(const Token& token, uint8_t literal);
  void Marker();
  // The end code; then the stream is complete.
  std::vector<uint8_t> Finish();

 private:
  void PutFlag(uint32_t bit);
  void PutByte(uint8_t byte) { stream_.push_back(byte); }
  void PutLongWord(uint32_t distance, uint32_t length_field);

  std::vector<uint8_t> stream_;
  size_t control_at_ = 0;  // where the control word being filled stands
  uint32_t control_ = 0;
  uint32_t control_bits_ = 0;
};

// The stream for these tokens over data: the marker after the token that brings the output
// to marker_at bytes or more, then the end code.
std::vector<uint8_t> WriteStream(std::span<const uint8_t> data, std::span<const Token> tokens,
                                 uint32_t marker_at = kMarkerOutputSize);

}  // namespace pelko::issue
