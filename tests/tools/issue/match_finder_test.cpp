// The match finder against a plain scan of every earlier position, nearest first: the same
// longest match and the same nearest of the longest at every position, for both reaches.
#include "tools/issue/encoder/match_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tools/issue/encoder/lz91_tokens.h"

namespace pelko::issue {
namespace {

using Bytes = std::vector<uint8_t>;

uint32_t CommonLength(const Bytes& data, size_t from, size_t i, uint32_t limit) {
  uint32_t length = 0;
  while (length < limit && data[from + length] == data[i + length]) ++length;
  return length;
}

// The longest match of at least min_length within reach, the nearest of the longest.
std::pair<uint16_t, uint16_t> Scan(const Bytes& data, size_t i, uint32_t min_length,
                                   uint32_t max_length, size_t reach) {
  const uint32_t limit = std::min<size_t>(max_length, data.size() - i);
  uint16_t best = 0, distance = 0;
  for (size_t d = 1; d <= std::min(reach, i); ++d) {
    const uint32_t length = CommonLength(data, i - d, i, limit);
    if (length >= min_length && length > best) best = static_cast<uint16_t>(length), distance = d;
  }
  return {best, distance};
}

// Bytes from an alphabet of this many letters, in runs of up to run_length.
Bytes Letters(size_t size, uint32_t letters, uint32_t run_length, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes data;
  while (data.size() < size) {
    const auto letter = static_cast<uint8_t>('a' + random() % letters);
    data.insert(data.end(), std::min<size_t>(1 + random() % run_length, size - data.size()),
                letter);
  }
  return data;
}

// A repeated stretch of noise with a few bytes changed in each copy, as dithered rows repeat.
Bytes RowsWithChanges(size_t size, size_t row, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes first(row);
  for (uint8_t& b : first) b = static_cast<uint8_t>(random() % 4);
  Bytes data;
  while (data.size() < size) {
    data.insert(data.end(), first.begin(), first.begin() + std::min(row, size - data.size()));
    data[data.size() - 1 - random() % std::min(row, data.size())] ^= 1;
  }
  return data;
}

TEST(MatchFinder, EveryPositionFindsWhatAScanOfEveryEarlierPositionFinds) {
  const struct {
    std::string name;
    Bytes data;
  } samples[] = {
      {"run", Bytes(700, 0x10)},
      {"two letters", Letters(12000, 2, 1, 1)},
      {"three letters in runs", Letters(12000, 3, 9, 2)},
      {"many letters in long runs", Letters(12000, 20, 300, 3)},
      {"rows, past the long reach", RowsWithChanges(20000, 320, 4)},
      {"rows longer than the longest match", RowsWithChanges(12000, 1000, 5)},
      {"noise", Letters(4000, 256, 1, 6)},
  };
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.name);
    const std::vector<PositionMatches> found = FindMatches(sample.data);
    ASSERT_EQ(found.size(), sample.data.size());
    int wrong = 0;
    for (size_t i = 0; i < sample.data.size() && wrong < 5; ++i) {
      const auto near =
          Scan(sample.data, i, kShortMatchMinLength, kShortMatchMaxLength, kShortMatchMaxDistance);
      const auto far =
          Scan(sample.data, i, kLongMatchMinLength, kLongMatchMaxLength, kLongMatchMaxDistance);
      const bool same = found[i].near_length == near.first &&
                        found[i].near_distance == near.second && found[i].far_length == far.first &&
                        found[i].far_distance == far.second;
      if (!same) {
        ++wrong;
        ADD_FAILURE() << "at " << i << ": near " << found[i].near_length << "@"
                      << found[i].near_distance << " for " << near.first << "@" << near.second
                      << ", far " << found[i].far_length << "@" << found[i].far_distance << " for "
                      << far.first << "@" << far.second;
      }
    }
  }
}

}  // namespace
}  // namespace pelko::issue
