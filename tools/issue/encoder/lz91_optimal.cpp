// The optimal parse. A stream's size depends only on its data bytes D and its flag bits F:
// D + 2 * (F / 16 + 1), since a control word's place is taken each time 16 flags fill one,
// and the last word stands even when empty. So a dynamic programme over (position, F mod 16)
// that keeps the least D + 2 * (F / 16) is exact. Matches of 10-256 bytes all cost the same,
// so their many targets are served from one heap per state instead of one relaxation each.
#include <limits>
#include <queue>

#include "tools/issue/encoder/lz91_encoder.h"
#include "tools/issue/encoder/lz91_writer.h"

namespace pelko::issue {
namespace {

constexpr uint32_t kStates = kControlWordBits;
constexpr uint32_t kUnreached = std::numeric_limits<uint32_t>::max();

struct Step {
  uint32_t cost = kUnreached;
  uint32_t from = 0;
  uint8_t from_state = 0;
  TokenKind kind = TokenKind::kLiteral;
  uint16_t length = 0;
};

// A match of 10 bytes or more from origin, reaching any target up to last.
struct ExtraOffer {
  uint32_t cost;
  uint32_t last;
  uint32_t origin;
  uint8_t origin_state;
  bool operator>(const ExtraOffer& other) const { return cost > other.cost; }
};
using OfferHeap = std::priority_queue<ExtraOffer, std::vector<ExtraOffer>, std::greater<>>;

class Parse {
 public:
  Parse(std::span<const uint8_t> data, std::span<const PositionMatches> matches, uint32_t marker_at)
      : n_(data.size()), matches_(matches), marker_at_(marker_at), steps_((n_ + 1) * kStates) {
    At(0, 0).cost = 0;
  }

  std::vector<Token> Run();

 private:
  Step& At(size_t position, uint32_t state) { return steps_[position * kStates + state]; }
  bool CrossesMarker(size_t from, size_t to) const { return from < marker_at_ && to >= marker_at_; }

  // The state and the cost that a token of these flags and bytes adds from state.
  static std::pair<uint32_t, uint32_t> Advance(uint32_t state, uint32_t flags, uint32_t bytes) {
    const uint32_t total = state + flags;
    return {total % kStates, bytes + 2 * (total / kStates)};
  }
  std::pair<uint32_t, uint32_t> TokenCost(size_t i, uint32_t state, TokenKind kind,
                                          uint32_t length) const {
    uint32_t flags = FlagBits(kind), bytes = DataBytes(kind);
    if (CrossesMarker(i, i + length)) flags += kMarkerFlagBits, bytes += kMarkerDataBytes;
    return Advance(state, flags, bytes);
  }

  void Relax(size_t i, uint32_t state, TokenKind kind, uint32_t length);
  void OfferExtraMatches(size_t origin);
  void TakeExtraOffers(size_t j);
  void RelaxFrom(size_t i);
  std::vector<Token> Trace(uint32_t state) const;

  size_t n_;
  std::span<const PositionMatches> matches_;
  uint32_t marker_at_;
  std::vector<Step> steps_;
  OfferHeap offers_[kStates];
};

void Parse::Relax(size_t i, uint32_t state, TokenKind kind, uint32_t length) {
  const auto [next, added] = TokenCost(i, state, kind, length);
  const uint32_t cost = At(i, state).cost + added;
  Step& target = At(i + length, next);
  if (cost < target.cost) {
    target = {cost, static_cast<uint32_t>(i), static_cast<uint8_t>(state), kind,
              static_cast<uint16_t>(length)};
  }
}

// Targets that do not cross the marker go to the heaps; the crossing ones are relaxed one by one.
void Parse::OfferExtraMatches(size_t origin) {
  const uint32_t longest = matches_[origin].far_length;
  if (longest < kExtraByteMinLength) return;
  size_t last = origin + longest;
  if (origin < marker_at_ && last >= marker_at_) last = marker_at_ - 1;
  if (last < origin + kExtraByteMinLength) return;
  for (uint32_t state = 0; state < kStates; ++state) {
    const uint32_t cost = At(origin, state).cost;
    if (cost == kUnreached) continue;
    const auto [next, added] =
        Advance(state, FlagBits(TokenKind::kExtraMatch), DataBytes(TokenKind::kExtraMatch));
    offers_[next].push({cost + added, static_cast<uint32_t>(last), static_cast<uint32_t>(origin),
                        static_cast<uint8_t>(state)});
  }
}

void Parse::TakeExtraOffers(size_t j) {
  for (uint32_t state = 0; state < kStates; ++state) {
    OfferHeap& heap = offers_[state];
    while (!heap.empty() && heap.top().last < j) heap.pop();
    if (heap.empty()) continue;
    const ExtraOffer& best = heap.top();
    Step& target = At(j, state);
    if (best.cost < target.cost) {
      target = {best.cost, best.origin, best.origin_state, TokenKind::kExtraMatch,
                static_cast<uint16_t>(j - best.origin)};
    }
  }
}

void Parse::RelaxFrom(size_t i) {
  const PositionMatches& at = matches_[i];
  for (uint32_t state = 0; state < kStates; ++state) {
    if (At(i, state).cost == kUnreached) continue;
    Relax(i, state, TokenKind::kLiteral, 1);
    for (uint32_t length = kShortMatchMinLength; length <= at.near_length; ++length) {
      Relax(i, state, TokenKind::kShortMatch, length);
    }
    const uint32_t field_longest = std::min<uint32_t>(at.far_length, kLongFieldMaxLength);
    for (uint32_t length = kLongMatchMinLength; length <= field_longest; ++length) {
      Relax(i, state, TokenKind::kLongMatch, length);
    }
    if (i < marker_at_ && i + at.far_length >= marker_at_) {
      const uint32_t first = std::max<uint32_t>(kExtraByteMinLength, marker_at_ - i);
      for (uint32_t length = first; length <= at.far_length; ++length) {
        Relax(i, state, TokenKind::kExtraMatch, length);
      }
    }
  }
}

std::vector<Token> Parse::Trace(uint32_t state) const {
  std::vector<Token> tokens;
  for (size_t position = n_; position > 0;) {
    const Step& step = steps_[position * kStates + state];
    const PositionMatches& at = matches_[step.from];
    const uint16_t distance = step.kind == TokenKind::kLiteral      ? 0
                              : step.kind == TokenKind::kShortMatch ? at.near_distance
                                                                    : at.far_distance;
    tokens.push_back({step.kind, step.length, distance});
    position = step.from;
    state = step.from_state;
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
    if (At(n_, state).cost == kUnreached) continue;
    const uint32_t cost =
        At(n_, state).cost + Advance(state, kEndCodeFlagBits, kEndCodeDataBytes).second;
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
