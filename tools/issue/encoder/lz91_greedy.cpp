// The greedy parse: at every position the longest match, in its cheapest form.
#include "tools/issue/encoder/lz91_greedy.h"

#include "tools/issue/encoder/lz91_writer.h"
#include "tools/issue/encoder/match_finder.h"

namespace pelko::issue {
namespace {

// The longest match at every step, a literal where none pays.
std::vector<Token> GreedyParse(std::span<const uint8_t> data,
                               std::span<const PositionMatches> matches) {
  std::vector<Token> tokens;
  for (size_t i = 0; i < data.size();) {
    const PositionMatches& at = matches[i];
    Token token;
    if (at.near_length >= kShortMatchMinLength && at.near_length >= at.far_length) {
      token = {TokenKind::kShortMatch, at.near_length, at.near_distance};
    } else if (at.far_length >= kExtraByteMinLength) {
      token = {TokenKind::kExtraMatch, at.far_length, at.far_distance};
    } else if (at.far_length >= kLongMatchMinLength) {
      token = {TokenKind::kLongMatch, at.far_length, at.far_distance};
    }
    tokens.push_back(token);
    i += token.length;
  }
  return tokens;
}

}  // namespace

std::vector<uint8_t> EncodeGreedy(std::span<const uint8_t> data, uint32_t marker_at) {
  const std::vector<PositionMatches> matches = FindMatches(data);
  return WriteStream(data, GreedyParse(data, matches), marker_at);
}

}  // namespace pelko::issue
