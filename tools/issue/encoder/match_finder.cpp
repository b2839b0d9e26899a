// Match finding: a direct scan for the short reach, hash chains of 3-byte prefixes for the long.
#include "tools/issue/encoder/match_finder.h"

#include <algorithm>

#include "tools/issue/encoder/lz91_tokens.h"

namespace pelko::issue {
namespace {

constexpr uint32_t kHashBits = 16;
constexpr int32_t kNoPosition = -1;

uint32_t CommonLength(const uint8_t* a, const uint8_t* b, uint32_t limit) {
  uint32_t length = 0;
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}

uint32_t PrefixHash(const uint8_t* p) {
  const uint32_t value = p[0] | (p[1] << 8) | (p[2] << 16);
  return (value * 2654435761u) >> (32 - kHashBits);
}

void FindNear(std::span<const uint8_t> data, size_t i, PositionMatches& found) {
  const uint32_t limit = std::min<size_t>(kShortMatchMaxLength, data.size() - i);
  if (limit < kShortMatchMinLength) return;
  const size_t reach = std::min<size_t>(kShortMatchMaxDistance, i);
  uint32_t best = 1;
  for (size_t distance = 1; distance <= reach && best < limit; ++distance) {
    const uint8_t* from = &data[i - distance];
    if (from[best] != data[i + best]) continue;
    const uint32_t length = CommonLength(from, &data[i], limit);
    if (length > best) {
      best = length;
      found.near_length = static_cast<uint16_t>(length);
      found.near_distance = static_cast<uint16_t>(distance);
    }
  }
}

}  // namespace

std::vector<PositionMatches> FindMatches(std::span<const uint8_t> data) {
  std::vector<PositionMatches> matches(data.size());
  std::vector<int32_t> head(size_t{1} << kHashBits, kNoPosition);
  std::vector<int32_t> previous(data.size(), kNoPosition);
  for (size_t i = 0; i < data.size(); ++i) {
    PositionMatches& found = matches[i];
    FindNear(data, i, found);
    if (data.size() - i < kLongMatchMinLength) continue;
    const uint32_t limit = std::min<size_t>(kLongMatchMaxLength, data.size() - i);
    const uint32_t hash = PrefixHash(&data[i]);
    uint32_t best = kLongMatchMinLength - 1;
    for (int32_t at = head[hash]; at != kNoPosition && i - at <= kLongMatchMaxDistance;
         at = previous[at]) {
      if (data[at + best] != data[i + best]) continue;
      const uint32_t length = CommonLength(&data[at], &data[i], limit);
      if (length > best) {
        best = length;
        found.far_length = static_cast<uint16_t>(length);
        found.far_distance = static_cast<uint16_t>(i - at);
        if (length == limit) break;
      }
    }
    previous[i] = head[hash];
    head[hash] = static_cast<int32_t>(i);
  }
  return matches;
}

}  // namespace pelko::issue
