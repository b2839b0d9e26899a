// Match finding: chains of the positions that start with the same two bytes for the short
// reach, and binary trees of the positions that start with the same three-byte hash for the
// long. Both return what a scan of every earlier position nearest first returns: the longest
// match, and the nearest of the longest. The trees took finding the demo issue's matches from
// 1.3 s of CPU to 0.1 s: the hash chains that they replace walked every position of a dithered
// picture's 8 KB reach.
#include "tools/issue/encoder/match_finder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "tools/issue/encoder/lz91_tokens.h"

namespace pelko::issue {
namespace {

constexpr uint32_t kHashBits = 16;
constexpr int32_t kNoPosition = -1;
constexpr size_t kPairHeads = 1 << 16;

// How far the bytes at a and b agree from length on, up to limit: eight at a time, then the one
// that differs found in the word. The pictures' runs make long matches: that took finding the
// demo issue's matches from 0.10 s of CPU to 0.08 s.
uint32_t CommonLength(const uint8_t* a, const uint8_t* b, uint32_t length, uint32_t limit) {
  while (limit - length >= sizeof(uint64_t)) {
    uint64_t x, y;
    std::memcpy(&x, a + length, sizeof x);
    std::memcpy(&y, b + length, sizeof y);
    if (x != y) return length + std::countr_zero(x ^ y) / 8;
    length += sizeof(uint64_t);
  }
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}

uint32_t PrefixHash(const uint8_t* p) {
  const uint32_t value = p[0] | (p[1] << 8) | (p[2] << 16);
  return (value * 2654435761u) >> (32 - kHashBits);
}

// Every position that starts with the same two bytes as a later one, nearest first: a match of
// two bytes or more within the short reach starts at one of them.
class NearFinder {
 public:
  explicit NearFinder(std::span<const uint8_t> data)
      : data_(data), head_(kPairHeads, kNoPosition), previous_(data.size(), kNoPosition) {}

  void Find(size_t i, PositionMatches& found) {
    if (data_.size() - i < kShortMatchMinLength) return;
    const uint32_t limit = std::min<size_t>(kShortMatchMaxLength, data_.size() - i);
    const uint32_t pair = data_[i] | (data_[i + 1] << 8);
    uint32_t best = kShortMatchMinLength - 1;
    for (int32_t at = head_[pair]; at != kNoPosition && i - at <= kShortMatchMaxDistance;
         at = previous_[at]) {
      uint32_t length = kShortMatchMinLength;
      while (length < limit && data_[at + length] == data_[i + length]) ++length;
      if (length > best) {
        best = length;
        found.near_length = static_cast<uint16_t>(length);
        found.near_distance = static_cast<uint16_t>(i - at);
        if (length == limit) break;
      }
    }
    previous_[i] = head_[pair];
    head_[pair] = static_cast<int32_t>(i);
  }

 private:
  std::span<const uint8_t> data_;
  std::vector<int32_t> head_;
  std::vector<int32_t> previous_;
};

// For each hash, a binary search tree of the positions in reach, ordered by the bytes that follow
// them, each position above every older one: the new position becomes the root and the old tree
// splits beneath it. The position that matches the most of the new one and is the nearest of
// those is then on the new one's path down, before every other that matches as much. A position
// that matches as much as the longest length allows gives its place to the new one: any later
// position matches the two alike, and the new one is nearer.
class FarFinder {
 public:
  explicit FarFinder(std::span<const uint8_t> data)
      : data_(data),
        root_(size_t{1} << kHashBits, kNoPosition),
        smaller_(data.size(), kNoPosition),
        greater_(data.size(), kNoPosition) {}

  void Find(size_t i, PositionMatches& found) {
    if (data_.size() - i < kLongMatchMinLength) return;
    const uint32_t limit = std::min<size_t>(kLongMatchMaxLength, data_.size() - i);
    int32_t& root = root_[PrefixHash(&data_[i])];
    int32_t at = root;
    root = static_cast<int32_t>(i);
    int32_t* smaller_slot = &smaller_[i];  // where the next position below i hangs
    int32_t* greater_slot = &greater_[i];
    uint32_t smaller_length = 0, greater_length = 0;  // what every position on that side shares
    uint32_t best = kLongMatchMinLength - 1;
    while (at != kNoPosition && i - at <= kLongMatchMaxDistance) {
      const uint32_t length =
          CommonLength(&data_[at], &data_[i], std::min(smaller_length, greater_length), limit);
      if (length > best) {
        best = length;
        found.far_length = static_cast<uint16_t>(length);
        found.far_distance = static_cast<uint16_t>(i - at);
      }
      if (length == limit) {
        *smaller_slot = smaller_[at];
        *greater_slot = greater_[at];
        return;
      }
      if (data_[at + length] < data_[i + length]) {
        *smaller_slot = at;
        smaller_slot = &greater_[at];
        at = *smaller_slot;
        smaller_length = length;
      } else {
        *greater_slot = at;
        greater_slot = &smaller_[at];
        at = *greater_slot;
        greater_length = length;
      }
    }
    // Past the reach every position below is older still: the tree ends here.
    *smaller_slot = kNoPosition;
    *greater_slot = kNoPosition;
  }

 private:
  std::span<const uint8_t> data_;
  std::vector<int32_t> root_;
  std::vector<int32_t> smaller_;
  std::vector<int32_t> greater_;
};

}  // namespace

std::vector<PositionMatches> FindMatches(std::span<const uint8_t> data) {
  std::vector<PositionMatches> matches(data.size());
  NearFinder near(data);
  FarFinder far(data);
  for (size_t i = 0; i < data.size(); ++i) {
    near.Find(i, matches[i]);
    far.Find(i, matches[i]);
  }
  return matches;
}

}  // namespace pelko::issue
