// The greedy LZ91 parse, which build never uses: the yardstick that the tests and benchmarks
// hold the optimal parse to, and a quick encoder for the tests' fixtures and fuzzers' streams.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/issue/encoder/lz91_tokens.h"

namespace pelko::issue {

// The longest match at every step, a literal where none pays: a whole stream, with the marker
// after the token that brings the output to marker_at bytes.
std::vector<uint8_t> EncodeGreedy(std::span<const uint8_t> data,
                                  uint32_t marker_at = kMarkerOutputSize);

}  // namespace pelko::issue
