// The LZ91 encoder that build uses: the smallest stream the format allows (an optimal parse).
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

// A whole stream, ready for the issue file.
std::vector<uint8_t> EncodeOptimal(std::span<const uint8_t> data,
                                   uint32_t marker_at = kMarkerOutputSize);

}  // namespace pelko::issue
