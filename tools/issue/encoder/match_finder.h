// The longest back-references at every position of the data, for the two reaches of LZ91.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pelko::issue {

struct PositionMatches {
  uint16_t near_length = 0;    // longest within 256 bytes back, at most 5; 0 when below 2
  uint16_t near_distance = 0;  // its distance (the nearest of the longest)
  uint16_t far_length = 0;     // longest within 8,192 bytes back, at most 256; 0 when below 3
  uint16_t far_distance = 0;
};

// Exact: every earlier position in reach is considered. A match of some length also gives
// every shorter length at the same distance.
std::vector<PositionMatches> FindMatches(std::span<const uint8_t> data);

}  // namespace pelko::issue
