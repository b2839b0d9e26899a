// The LZ91 decoder: the format's worked examples and edge cases, and every kind of corrupt stream.
#include "issue_format/decompress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tools/issue/encoder/lz91_encoder.h"
#include "tools/issue/encoder/lz91_greedy.h"
#include "tools/issue/encoder/lz91_walk.h"

namespace pelko {
namespace {

using Bytes = std::vector<uint8_t>;

struct Expansion {
  DecompressResult result;
  std::string text;
};

Expansion Expand(const Bytes& source, size_t output_size = 65536) {
  Bytes output(output_size);
  const DecompressResult result = Decompress(source, output);
  return {result, std::string(output.begin(), output.begin() + result.output_size)};
}

TEST(Decompress, WorkedExamples) {
  const Expansion repeat = Expand({0x73, 0x01, 0x41, 0x42, 0xFE, 0x21, 0x00, 0xF0, 0x00});
  EXPECT_EQ(repeat.result.status, DecompressStatus::kOk);
  EXPECT_EQ(repeat.text, "ABABABA!");
  EXPECT_EQ(repeat.result.source_size, 9u);

  // The second control word stands before the 16th literal's byte.
  Bytes placement = {0xFF, 0xFF};
  for (char c = 'a'; c <= 'o'; ++c) placement.push_back(c);
  placement.insert(placement.end(), {0x02, 0x00, 'p', 0x00, 0xF0, 0x00});
  const Expansion letters = Expand(placement);
  EXPECT_EQ(letters.result.status, DecompressStatus::kOk);
  EXPECT_EQ(letters.text, "abcdefghijklmnop");
  EXPECT_EQ(letters.result.source_size, 23u);
}

TEST(Decompress, EmptyStreamAndBytesBehindTheEndCode) {
  const Expansion empty = Expand({0x02, 0x00, 0x00, 0xF0, 0x00, 0x41, 0x42});
  EXPECT_EQ(empty.result.status, DecompressStatus::kOk);
  EXPECT_EQ(empty.result.output_size, 0u);
  EXPECT_EQ(empty.result.source_size, 5u);
}

TEST(Decompress, LongestRunOfTheLastByte) {
  // Literal X, then distance 1 (word 1FFFh with n = 0) and extra byte FFh: 256 more.
  const Expansion run = Expand({0x15, 0x00, 'X', 0xFF, 0xF8, 0xFF, 0x00, 0xF0, 0x00});
  EXPECT_EQ(run.result.status, DecompressStatus::kOk);
  EXPECT_EQ(run.text, std::string(257, 'X'));
}

TEST(Decompress, ShortMatchTakesTheHighLengthBitFirst) {
  struct Case {
    uint8_t control;  // flags 1 1 1 (literals a b c), 0 0 h l, then 0 1 for the end
    size_t length;
  };
  // Bits from the lowest: 1,1,1,0,0,h,l,0,1.
  for (const Case c : {Case{0x07, 2}, Case{0x47, 3}, Case{0x27, 4}, Case{0x67, 5}}) {
    const Expansion match = Expand({c.control, 0x01, 'a', 'b', 'c', 0xFF, 0x00, 0xF0, 0x00});
    EXPECT_EQ(match.result.status, DecompressStatus::kOk);
    EXPECT_EQ(match.text, "abc" + std::string(c.length, 'c')) << int(c.control);
  }
}

TEST(Decompress, ExtraBytesTwoToEightGiveLengthsThreeToNine) {
  for (uint8_t extra = 2; extra <= 8; ++extra) {
    // Literal Z, long match distance 1 with n = 0 and the extra byte, end.
    const Expansion match = Expand({0x15, 0x00, 'Z', 0xFF, 0xF8, extra, 0x00, 0xF0, 0x00});
    EXPECT_EQ(match.text, std::string(1 + extra + 1, 'Z')) << int(extra);
  }
}

TEST(Decompress, MarkersAndEndCodesIgnoreTheirOffsetBits) {
  // Literal a, marker, literal b, marker, end; the words of markers and end vary.
  for (const uint8_t low : {0x00, 0x37, 0xFF}) {
    for (const uint8_t high : {0x00, 0xF0, 0x08 * 3, 0xF8}) {
      const Expansion marked =
          Expand({0xAD, 0x00, 'a', low, high, 0x01, 'b', low, high, 0x01, low, high, 0x00, 0xFF});
      EXPECT_EQ(marked.result.status, DecompressStatus::kOk);
      EXPECT_EQ(marked.text, "ab") << int(low) << " " << int(high);
      EXPECT_EQ(marked.result.source_size, 13u);
    }
  }
}

TEST(Decompress, CorruptStreamsStopWithTheirFault) {
  struct Case {
    const char* what;
    Bytes stream;
    size_t output_size;
    DecompressStatus status;
    uint32_t output_size_after;
  };
  const Case cases[] = {
      {"no control word", {0x01}, 16, DecompressStatus::kSourceOverrun, 0},
      {"literal byte missing", {0x01, 0x00}, 16, DecompressStatus::kSourceOverrun, 0},
      {"next control word missing",
       {0xFF, 0xFF, 'a', 'b'},
       64,
       DecompressStatus::kSourceOverrun,
       2},
      {"no end code", {0x03, 0x00, 'a', 'b'}, 16, DecompressStatus::kSourceOverrun, 2},
      {"short match byte missing", {0x01, 0x00, 'a'}, 16, DecompressStatus::kSourceOverrun, 1},
      {"long match word cut", {0x05, 0x00, 'a', 0xFF}, 16, DecompressStatus::kSourceOverrun, 1},
      {"extra byte missing",
       {0x05, 0x00, 'a', 0xFF, 0xF8},
       16,
       DecompressStatus::kSourceOverrun,
       1},
      {"reference before the start",
       {0x00, 0x00, 0xFF},
       16,
       DecompressStatus::kReferenceBeforeStart,
       0},
      {"long reference too far",
       {0x05, 0x00, 'a', 0xFE, 0xFF},
       16,
       DecompressStatus::kReferenceBeforeStart,
       1},
      {"literal past the output",
       {0x07, 0x00, 'a', 'b', 'c'},
       2,
       DecompressStatus::kOutputOverflow,
       2},
      {"match past the output",
       {0x05, 0x00, 'X', 0xFF, 0xF8, 0xFF},
       100,
       DecompressStatus::kOutputOverflow,
       1},
  };
  for (const Case& c : cases) {
    const Expansion e = Expand(c.stream, c.output_size);
    EXPECT_EQ(e.result.status, c.status) << c.what;
    EXPECT_EQ(e.result.output_size, c.output_size_after) << c.what;
    EXPECT_LE(e.result.source_size, c.stream.size()) << c.what;
  }
}

// Random bytes as streams, over exactly sized spans: the decoder says and writes just what the
// stream walker's one-bit-at-a-time decoder says and writes, fault or not.
TEST(Decompress, AgreesWithThePlainDecoderOnArbitraryStreams) {
  std::mt19937 random(1995);
  for (int round = 0; round < 3000; ++round) {
    Bytes source(random() % 200);
    const uint32_t bias = random() % 4;  // more literal flags in some rounds
    for (uint8_t& b : source) b = static_cast<uint8_t>(random() | (bias == 0 ? 0 : 0x11 * bias));
    const size_t output_size = random() % 2 ? 65536 : random() % 300;
    Bytes decoded(output_size, 0xEE), plain(output_size, 0xEE);
    const DecompressResult a = Decompress(source, decoded);
    const DecompressResult b = issue::ReferenceDecompress(source, plain);
    ASSERT_EQ(a.status, b.status) << round;
    ASSERT_EQ(a.output_size, b.output_size) << round;
    ASSERT_EQ(a.source_size, b.source_size) << round;
    ASSERT_EQ(decoded, plain) << round;
  }
}

// Data with runs and repeats near and far, as pictures and texts have them.
Bytes RepetitiveData(std::mt19937& random, size_t size) {
  Bytes data(size);
  const uint32_t alphabet = 1 + random() % 40, run_odds = random() % 8;
  for (size_t i = 0; i < data.size(); ++i) {
    const bool repeat = i > 20 && random() % 8 < run_odds;
    data[i] = repeat ? data[i - 1 - random() % 20] : static_cast<uint8_t>(random() % alphabet);
  }
  return data;
}

// Sound streams of every mix of tokens, with the marker anywhere, expanded into buffers that
// hold other bytes, from a source that ends with the stream or, as the load buffer does, goes on
// past it: the expansion is exact and nothing past it changes (an article relies on the zeros
// behind it).
TEST(Decompress, WritesNothingPastTheExpansion) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const Bytes data = RepetitiveData(random, random() % 3000);
    const uint32_t marker_at = random() % (data.size() + 1);
    const Bytes stream =
        round % 2 ? issue::EncodeOptimal(data, marker_at) : issue::EncodeGreedy(data, marker_at);
    const Bytes loaded = [&] {
      Bytes longer = stream;
      longer.resize(stream.size() + 64, 0x55);
      return longer;
    }();
    for (const Bytes* source : {&stream, &loaded}) {
      for (const size_t room : {size_t{65536}, data.size(), data.size() + 5}) {
        Bytes output(room, 0xEE);
        const DecompressResult result = Decompress(*source, output);
        ASSERT_EQ(result.status, DecompressStatus::kOk) << round;
        ASSERT_EQ(result.source_size, stream.size()) << round;
        ASSERT_EQ(Bytes(output.begin(), output.begin() + data.size()), data) << round;
        ASSERT_TRUE(std::all_of(output.begin() + data.size(), output.end(), [](uint8_t b) {
          return b == 0xEE;
        })) << round;
      }
    }
  }
}

// Sound streams with a few bytes changed: the decoder runs far into its output before the
// damage, then says and writes just what the plain decoder says and writes.
TEST(Decompress, AgreesWithThePlainDecoderOnDamagedStreams) {
  std::mt19937 random(1991);
  for (int round = 0; round < 400; ++round) {
    const Bytes data = RepetitiveData(random, 500 + random() % 6000);
    Bytes source = issue::EncodeOptimal(data, random() % (data.size() + 1));
    source.resize(source.size() + random() % 48, static_cast<uint8_t>(random()));
    for (uint32_t k = 1 + random() % 3; k > 0; --k) source[random() % source.size()] = random();
    const size_t output_size = random() % 2 ? 65536 : data.size() + random() % 400;
    Bytes decoded(output_size, 0xEE), plain(output_size, 0xEE);
    const DecompressResult a = Decompress(source, decoded);
    const DecompressResult b = issue::ReferenceDecompress(source, plain);
    ASSERT_EQ(a.status, b.status) << round;
    ASSERT_EQ(a.output_size, b.output_size) << round;
    ASSERT_EQ(a.source_size, b.source_size) << round;
    ASSERT_EQ(decoded, plain) << round;
  }
}

}  // namespace
}  // namespace pelko
