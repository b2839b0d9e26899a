// The optimal parse. A stream's size depends only on its data bytes D and its flag bits F:
// D + 2 * (F / 16 + 1), since a control word's place is taken each time 16 flags fill one,
// and the last word stands even when empty. So a dynamic programme over (position, F mod 16)
// that keeps the least D + 2 * (F / 16) is exact. Matches of 10-256 bytes all cost the same,
// so their many targets are served from one heap per state instead of one relaxation each.
#include <algorithm>
#include <limits>

#include "tools/issue/encoder/lz91_encoder.h"
#include "tools/issue/encoder/lz91_writer.h"
#include "tools/issue/encoder/offer_heap.h"

namespace pelko::issue {
namespace {

constexpr uint32_t kStates = kControlWordBits;
// Far enough below the largest word that a token's cost added to it does not wrap.
constexpr uint32_t kUnreached = std::numeric_limits<uint32_t>::max() / 2;
constexpr uint32_t kControlWordBytes = 2;

// How the cheapest way into a state came: the token's kind and length and the state before it
// (the position before it is the length back), in one word.
constexpr uint32_t kWayLengthBits = 9;  // lengths up to 256
constexpr uint32_t kWayKindBits = 2;
constexpr uint16_t Way(TokenKind kind, uint32_t length, uint32_t from_state) {
  return static_cast<uint16_t>(length | uint32_t(kind) << kWayLengthBits |
                               from_state << (kWayLengthBits + kWayKindBits));
}
constexpr uint32_t WayLength(uint16_t way) {
  return way & ((1u << kWayLengthBits) - 1);
}
constexpr TokenKind WayKind(uint16_t way) {
  return static_cast<TokenKind>((way >> kWayLengthBits) & ((1u << kWayKindBits) - 1));
}
constexpr uint32_t WayState(uint16_t way) {
  return way >> (kWayLengthBits + kWayKindBits);
}

// The costs and the ways are kept apart, 16 states a position, so that relaxing reads and
// writes little more than the costs: 6 bytes a state rather than a 12-byte record, and the
// relaxations inline. That took the parse of the demo issue's entries from 0.55 s of CPU to
// 0.38 s.
class Parse {
 public:
  Parse(std::span<const uint8_t> data, std::span<const PositionMatches> matches, uint32_t marker_at)
      : n_(data.size()),
        matches_(matches),
        marker_at_(marker_at),
        costs_((n_ + 1) * kStates, kUnreached),
        ways_((n_ + 1) * kStates) {
    costs_[0] = 0;
  }

  std::vector<Token> Run();

 private:
  bool CrossesMarker(size_t from, size_t to) const { return from < marker_at_ && to >= marker_at_; }
  // The farthest target that the heaps serve of the longest match from origin: those that
  // cross the marker are relaxed one by one.
  size_t LastExtraTarget(size_t origin) const {
    const size_t last = origin + matches_[origin].far_length;
    return CrossesMarker(origin, last) ? marker_at_ - 1 : last;
  }

  // The state and the cost that a token of these flags and bytes adds from state.
  static std::pair<uint32_t, uint32_t> Advance(uint32_t state, uint32_t flags, uint32_t bytes) {
    const uint32_t total = state + flags;
    return {total % kStates, bytes + kControlWordBytes * (total / kStates)};
  }

  // What a token of this kind and length from position i adds: its flags and bytes.
  std::pair<uint32_t, uint32_t> Step(size_t i, TokenKind kind, uint32_t length) const {
    if (!CrossesMarker(i, i + length)) return {FlagBits(kind), DataBytes(kind)};
    return {FlagBits(kind) + kMarkerFlagBits, DataBytes(kind) + kMarkerDataBytes};
  }

  void WrapCosts(size_t i);
  void RelaxToken(size_t i, TokenKind kind, uint32_t length);
  void RelaxShortOrLong(size_t i, uint32_t length);
  void OfferExtraMatches(size_t origin);
  void TakeExtraOffers(size_t j);
  void RelaxFrom(size_t i);
  std::vector<Token> Trace(uint32_t state) const;

  size_t n_;
  std::span<const PositionMatches> matches_;
  uint32_t marker_at_;
  std::vector<uint32_t> costs_;  // position * kStates + state
  std::vector<uint16_t> ways_;
  OfferHeap offers_[kStates];
  uint32_t wrapped_[2 * kStates];  // see WrapCosts
};

// A token of f flags takes every state s of position i to state (s + f) % 16 of its target, with
// the bytes of one more control word where it wraps. So with the costs of position i twice over,
// the first time with those bytes, the cost before the token that lands in state t is
// wrapped_[16 - f + t]: the relaxations below run over the 16 target states in a row, without a
// branch, which the compiler does four states at a time. Relaxing state by state took the
// demo issue's parse 0.32 s of CPU, this 0.23 s.
void Parse::WrapCosts(size_t i) {
  for (uint32_t state = 0; state < kStates; ++state) {
    wrapped_[state] = costs_[i * kStates + state] + kControlWordBytes;
    wrapped_[kStates + state] = costs_[i * kStates + state];
  }
}

inline void Parse::RelaxToken(size_t i, TokenKind kind, uint32_t length) {
  const auto [flags, bytes] = Step(i, kind, length);
  const uint32_t* before = &wrapped_[kStates - flags];
  uint32_t* costs = &costs_[(i + length) * kStates];
  uint16_t* ways = &ways_[(i + length) * kStates];
  for (uint32_t state = 0; state < kStates; ++state) {
    const uint32_t cost = before[state] + bytes;
    const bool better = cost < costs[state];
    costs[state] = better ? cost : costs[state];
    ways[state] = better ? Way(kind, length, (state - flags) % kStates) : ways[state];
  }
}

// A short and a long match of the same length may reach the same state. Of two that cost the
// same, the one from the lower state keeps it: the parse took the states in turn.
inline void Parse::RelaxShortOrLong(size_t i, uint32_t length) {
  const auto [short_flags, short_bytes] = Step(i, TokenKind::kShortMatch, length);
  const auto [long_flags, long_bytes] = Step(i, TokenKind::kLongMatch, length);
  uint32_t* costs = &costs_[(i + length) * kStates];
  uint16_t* ways = &ways_[(i + length) * kStates];
  for (uint32_t state = 0; state < kStates; ++state) {
    const uint32_t short_cost = wrapped_[kStates - short_flags + state] + short_bytes;
    const uint32_t long_cost = wrapped_[kStates - long_flags + state] + long_bytes;
    const uint32_t short_from = (state - short_flags) % kStates;
    const uint32_t long_from = (state - long_flags) % kStates;
    const bool take_long =
        long_cost < short_cost || (long_cost == short_cost && long_from < short_from);
    const uint32_t cost = take_long ? long_cost : short_cost;
    const uint16_t way = take_long ? Way(TokenKind::kLongMatch, length, long_from)
                                   : Way(TokenKind::kShortMatch, length, short_from);
    const bool better = cost < costs[state];
    costs[state] = better ? cost : costs[state];
    ways[state] = better ? way : ways[state];
  }
}

// Targets that do not cross the marker go to the heaps; the crossing ones are relaxed one by one.
void Parse::OfferExtraMatches(size_t origin) {
  if (matches_[origin].far_length < kExtraByteMinLength) return;
  if (LastExtraTarget(origin) < origin + kExtraByteMinLength) return;
  for (uint32_t state = 0; state < kStates; ++state) {
    const uint32_t cost = costs_[origin * kStates + state];
    if (cost == kUnreached) continue;
    const auto [next, added] =
        Advance(state, FlagBits(TokenKind::kExtraMatch), DataBytes(TokenKind::kExtraMatch));
    offers_[next].Push({cost + added, static_cast<uint32_t>(origin)});
  }
}

void Parse::TakeExtraOffers(size_t j) {
  for (uint32_t state = 0; state < kStates; ++state) {
    OfferHeap& heap = offers_[state];
    while (!heap.Empty() && LastExtraTarget(heap.Top().origin) < j) heap.Pop();
    if (heap.Empty()) continue;
    const ExtraOffer& best = heap.Top();
    const size_t target = j * kStates + state;
    if (best.cost < costs_[target]) {
      costs_[target] = best.cost;
      ways_[target] = Way(TokenKind::kExtraMatch, static_cast<uint32_t>(j - best.origin),
                          (state + kStates - FlagBits(TokenKind::kExtraMatch)) % kStates);
    }
  }
}

void Parse::RelaxFrom(size_t i) {
  const PositionMatches& at = matches_[i];
  WrapCosts(i);
  RelaxToken(i, TokenKind::kLiteral, 1);
  const uint32_t field_longest = std::min<uint32_t>(at.far_length, kLongFieldMaxLength);
  for (uint32_t length = kShortMatchMinLength;
       length <= std::max<uint32_t>(at.near_length, field_longest); ++length) {
    const bool short_match = length <= at.near_length;
    const bool long_match = length >= kLongMatchMinLength && length <= field_longest;
    if (short_match && long_match) {
      RelaxShortOrLong(i, length);
    } else if (short_match || long_match) {
      RelaxToken(i, short_match ? TokenKind::kShortMatch : TokenKind::kLongMatch, length);
    }
  }
  if (i < marker_at_ && i + at.far_length >= marker_at_) {
    for (uint32_t length = std::max<uint32_t>(kExtraByteMinLength, marker_at_ - i);
         length <= at.far_length; ++length) {
      RelaxToken(i, TokenKind::kExtraMatch, length);
    }
  }
}

std::vector<Token> Parse::Trace(uint32_t state) const {
  std::vector<Token> tokens;
  for (size_t position = n_; position > 0;) {
    const uint16_t way = ways_[position * kStates + state];
    const uint32_t length = WayLength(way);
    const TokenKind kind = WayKind(way);
    const PositionMatches& at = matches_[position - length];
    const uint16_t distance = kind == TokenKind::kLiteral      ? 0
                              : kind == TokenKind::kShortMatch ? at.near_distance
                                                               : at.far_distance;
    tokens.push_back({kind, static_cast<uint16_t>(length), distance});
    position -= length;
    state = WayState(way);
  }
  return {tokens.rbegin(), tokens.rend()};
}

std::vector<Token> Parse::Run() {
  for (size_t j = 0; j <= n_; ++j) {
    if (j >= kExtraByteMinLength) OfferExtraMatches(j - kExtraByteMinLength);
    TakeExtraOffers(j);
    if (j < n_) RelaxFrom(j);
  }
  uint32_t best_state = 0, best_cost = kUnreached;
  for (uint32_t state = 0; state < kStates; ++state) {
    const uint32_t reached = costs_[n_ * kStates + state];
    if (reached == kUnreached) continue;
    const uint32_t cost = reached + Advance(state, kEndCodeFlagBits, kEndCodeDataBytes).second;
    if (cost < best_cost) best_cost = cost, best_state = state;
  }
  return Trace(best_state);
}

}  // namespace

std::vector<Token> OptimalParse(std::span<const uint8_t> data,
                                std::span<const PositionMatches> matches, uint32_t marker_at) {
  return Parse(data, matches, marker_at).Run();
}

std::vector<uint8_t> EncodeOptimal(std::span<const uint8_t> data, uint32_t marker_at) {
  const std::vector<PositionMatches> matches = FindMatches(data);
  return WriteStream(data, OptimalParse(data, matches, marker_at), marker_at);
}

}  // namespace pelko::issue
