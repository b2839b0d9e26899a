// The LZ91 encoder: round trips over varied data, the marker and end code where the issue's
// streams carry them, and the optimal parse against an exhaustive search on small inputs.
#include "tools/issue/encoder/lz91_encoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "issue_format/decompress.h"
#include "tests/support/test_issue.h"
#include "tools/issue/encoder/lz91_greedy.h"
#include "tools/issue/encoder/lz91_walk.h"
#include "tools/issue/encoder/lz91_writer.h"

namespace pelko::issue {
namespace {

using Bytes = std::vector<uint8_t>;

// The name serves only as the failure label; the tests read nothing else from it.
struct Sample {
  std::string name;
  Bytes data;
};

// The seed fixes the sequence, since the standard defines mt19937's output, so a failure repeats
// on the next run with the same bytes.
Bytes Noise(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes data(size);
  for (uint8_t& b : data) b = static_cast<uint8_t>(random());
  return data;
}

std::vector<Sample> Samples() {
  const std::vector<Bytes> entries = test::MakeTestEntries();
  const std::string text = "Ha bármilyen problémád van, csak írj bátran!\r\n";
  Bytes prose;
  for (int i = 0; i < 200; ++i) prose.insert(prose.end(), text.begin(), text.end());
  Bytes periodic(50000);
  // Squares modulo 251 repeat every 251 bytes: i = 1 and i = 252 both give 1. The largest product,
  // 49999 squared, still fits in 32 bits.
  for (size_t i = 0; i < periodic.size(); ++i) periodic[i] = static_cast<uint8_t>(i * i % 251);
  Bytes mixed = Noise(30000, 7);
  // Resizing keeps the 30000 noise bytes and appends 35536 copies of 0x42, so poorly matching data
  // and one long run meet in a single stream. The total exactly fills the 65536-byte output
  // buffers of the round trip.
  mixed.resize(65536, 0x42);
  return {
      {"empty", {}},
      {"one byte", {0x99}},
      {"picture", entries[0]},
      {"button bar", entries[4]},
      {"font", entries[3]},
      {"article", entries[7]},
      {"prose", prose},
      {"run", Bytes(65535, 0)},
      {"noise", Noise(64786, 1)},
      {"periodic", periodic},
      {"noise then run, 64 KB", mixed},
      {"just below the marker", Noise(40959, 2)},
      {"just at the marker", Bytes(40960, 7)},
  };
}

struct Walk {
  DecompressResult result;
  std::vector<WalkedToken> tokens;
};

// Collects the tokens in stream order, so that a test can look at a marker's neighbours by index.
// The caller sizes the output beforehand.
Walk WalkAll(const Bytes& stream, Bytes& output) {
  Walk walk;
  walk.result = WalkStream(stream, output, [&](const WalkedToken& t) { walk.tokens.push_back(t); });
  return walk;
}

TEST(Encoder, RoundTripsWithTheMarkerAndEndCodeInPlace) {
  for (const Sample& sample : Samples()) {
    for (const bool optimal : {true, false}) {
      SCOPED_TRACE(sample.name + (optimal ? " optimal" : " greedy"));
      const Bytes stream = optimal ? EncodeOptimal(sample.data) : EncodeGreedy(sample.data);
      Bytes fast(65536), plain(65536);
      const DecompressResult result = Decompress(stream, fast);
      ASSERT_EQ(result.status, DecompressStatus::kOk);
      // The decoder must stop exactly where the stream ends, so bytes left over after the end code
      // fail here.
      ASSERT_EQ(result.source_size, stream.size());
      ASSERT_EQ(Bytes(fast.begin(), fast.begin() + result.output_size), sample.data);
      ASSERT_EQ(Bytes(stream.end() - 3, stream.end()), (Bytes{0x00, 0xF0, 0x00}));

      const Walk walk = WalkAll(stream, plain);
      ASSERT_EQ(walk.result.output_size, sample.data.size());
      std::vector<size_t> markers;
      for (size_t k = 0; k < walk.tokens.size(); ++k) {
        const WalkedToken& t = walk.tokens[k];
        if (t.kind == WalkedToken::Kind::kMarker) markers.push_back(k);
        // Lengths up to 9 fit a long match, so an extra match starts at 10.
        if (t.kind == WalkedToken::Kind::kExtraMatch) {
          EXPECT_GE(t.length, 10u);
        }
      }
      // A short sample has no marker, and the checks below would index an empty list.
      if (sample.data.size() < kMarkerOutputSize) {
        EXPECT_TRUE(markers.empty());
        continue;
      }
      ASSERT_EQ(markers.size(), 1u);
      // The marker stands directly after the token that carries the output to or over the
      // boundary. A token starting 5 bytes before it with length 10 qualifies; one of length 4
      // there does not, and the marker would have to wait for a later token.
      const WalkedToken& before = walk.tokens[markers[0] - 1];
      EXPECT_LT(before.output_at, kMarkerOutputSize);
      EXPECT_GE(before.output_at + before.length, kMarkerOutputSize);
    }
  }
}

TEST(Encoder, OptimalIsNeverLargerThanGreedy) {
  for (const Sample& sample : Samples()) {
    EXPECT_LE(EncodeOptimal(sample.data).size(), EncodeGreedy(sample.data).size()) << sample.name;
  }
}

// Every parse the format allows, each written out by the stream writer: the smallest size.
size_t SmallestBySearch(const Bytes& data, uint32_t marker_at) {
  // Returns the nearest distance at which the bytes repeat, or 0 for none. Source and target may
  // overlap: in "aaaa", position 1 with length 3 finds distance 1. The caller must have checked
  // that the length fits in the data.
  auto distance_for = [&](size_t at, size_t length, size_t reach) -> size_t {
    for (size_t d = 1; d <= std::min(at, reach); ++d) {
      if (std::equal(data.begin() + at, data.begin() + at + length, data.begin() + at - d))
        return d;
    }
    return 0;
  };
  // One token list serves the whole recursion: each branch pushes its token, searches on and pops
  // it, so the list always spells the parse up to the current position.
  std::vector<Token> tokens;
  size_t best = SIZE_MAX;
  std::function<void(size_t)> search = [&](size_t at) {
    if (at == data.size()) {
      best = std::min(best, WriteStream(data, tokens, marker_at).size());
      return;
    }
    auto try_token = [&](TokenKind kind, size_t length, size_t reach) {
      // This has to come before the distance lookup, which would otherwise compare past the end of
      // the data.
      if (at + length > data.size()) return;
      const size_t d = kind == TokenKind::kLiteral ? 0 : distance_for(at, length, reach);
      if (kind != TokenKind::kLiteral && d == 0) return;
      tokens.push_back({kind, static_cast<uint16_t>(length), static_cast<uint16_t>(d)});
      search(at + length);
      tokens.pop_back();
    };
    // A literal fits at every position before the end, so the search always reaches a complete
    // parse and sets the best size.
    try_token(TokenKind::kLiteral, 1, 0);
    for (size_t n = 2; n <= 5; ++n) try_token(TokenKind::kShortMatch, n, 256);
    for (size_t n = 3; n <= 9; ++n) try_token(TokenKind::kLongMatch, n, 8192);
    // The subtraction cannot wrap, because the search has already returned when the position
    // equals the size.
    for (size_t n = 10; n <= data.size() - at; ++n) try_token(TokenKind::kExtraMatch, n, 8192);
  };
  search(0);
  return best;
}

TEST(Encoder, OptimalMatchesAnExhaustiveSearch) {
  // A prefix of distinct bytes that only literals can carry moves the control-word boundary
  // into the part that can be parsed in many ways; a low marker size puts the marker there.
  std::mt19937 random(91);
  for (int round = 0; round < 120; ++round) {
    Bytes data;
    const int prefix = random() % 16;
    for (int k = 0; k < prefix; ++k) data.push_back(static_cast<uint8_t>(0x80 + k));
    // The tail has 10 to 20 bytes and the prefix at most 15, which keeps the input at 35 bytes or
    // fewer; the number of parses grows very quickly with length.
    const int tail = 10 + random() % 11;
    const int letters = 1 + random() % 3;
    for (int k = 0; k < tail; ++k) data.push_back(static_cast<uint8_t>('a' + random() % letters));
    const uint32_t marker_at =
        random() % 2 ? kMarkerOutputSize : static_cast<uint32_t>(1 + random() % data.size());
    const std::string text(data.begin() + prefix, data.end());
    SCOPED_TRACE("prefix " + std::to_string(prefix) + " tail " + text + " marker at " +
                 std::to_string(marker_at));
    const Bytes stream = EncodeOptimal(data, marker_at);
    Bytes output(65536);
    const DecompressResult result = Decompress(stream, output);
    ASSERT_EQ(result.status, DecompressStatus::kOk);
    ASSERT_EQ(Bytes(output.begin(), output.begin() + result.output_size), data);
    // Only sizes are compared, since different parses can tie for the smallest.
    EXPECT_EQ(stream.size(), SmallestBySearch(data, marker_at));
  }
}

}  // namespace
}  // namespace pelko::issue
