// The LZ91 encoder: the smallest stream the format allows (an optimal parse), and a greedy
// parse to compare it with.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/issue/encoder/lz91_tokens.h"
#include "tools/issue/encoder/match_finder.h"

namespace pelko::issue {

// The tokens of the smallest stream for the data, the marker (after the token that brings the
// output to marker_at bytes or more), the end code and every control word counted exactly.
std::vector<Token> OptimalParse(std::span<const uint8_t> data,
                                std::span<const PositionMatches> matches,
                                uint32_t marker_at = kMarkerOutputSize);

// The longest match at every step, a literal where none pays.
std::vector<Token> GreedyParse(std::span<const uint8_t> data,
                               std::span<const PositionMatches> matches);

// Whole streams, ready for the issue file.
std::vector<uint8_t> EncodeOptimal(std::span<const uint8_t> data,
                                   uint32_t marker_at = kMarkerOutputSize);
std::vector<uint8_t> EncodeGreedy(std::span<const uint8_t> data,
                                  uint32_t marker_at = kMarkerOutputSize);

}  // namespace pelko::issue
