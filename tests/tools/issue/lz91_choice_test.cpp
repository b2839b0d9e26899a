// Of the many streams of the smallest size, the encoder writes the same one that the issues were
// first built with, so that an issue built again keeps its bytes. The digests below are of those
// streams; data of runs and repeated rows makes many parses of one size.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tools/issue/encoder/lz91_encoder.h"

namespace pelko::issue {
namespace {

using Bytes = std::vector<uint8_t>;

uint64_t Digest(const Bytes& bytes) {  // FNV-1a
  uint64_t digest = 14695981039346656037ull;
  for (const uint8_t b : bytes) digest = (digest ^ b) * 1099511628211ull;
  return digest;
}

// Rows of a few colours in runs, each row like the one above it with a few runs changed, as in
// a picture.
Bytes PictureRows(size_t size, size_t row, uint32_t colours, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes data;
  while (data.size() < size) {
    if (data.size() >= row && random() % 4 != 0) {
      data.push_back(data[data.size() - row]);
      continue;
    }
    const auto colour = static_cast<uint8_t>(random() % colours);
    data.insert(data.end(), std::min<size_t>(1 + random() % 12, size - data.size()), colour);
  }
  return data;
}

// Words of a small vocabulary, as in an article.
Bytes Words(size_t size, uint32_t seed) {
  static const char* const kWords[] = {"a ", "az ", "egy ", "magazin ", "lemez ", "\r\n", "ez "};
  std::mt19937 random(seed);
  Bytes data;
  while (data.size() < size) {
    for (const char* c = kWords[random() % std::size(kWords)]; *c && data.size() < size; ++c)
      data.push_back(static_cast<uint8_t>(*c));
  }
  return data;
}

// Runs of a few bytes of many, and runs copied from up to 9,000 bytes back: short and long
// matches of one length.
Bytes RunsAndCopies(size_t size, uint32_t letters, uint32_t run, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes data;
  while (data.size() < size) {
    const auto letter = static_cast<uint8_t>(random() % letters);
    const size_t length = std::min<size_t>(1 + random() % run, size - data.size());
    if (random() % 3 == 0 && data.size() > 300) {
      const size_t from = data.size() - 1 - random() % std::min<size_t>(data.size(), 9000);
      for (size_t k = 0; k < length; ++k) data.push_back(data[from + k]);
    } else {
      data.insert(data.end(), length, letter);
    }
  }
  return data;
}

TEST(EncoderChoice, WritesTheStreamThatTheIssuesWereBuiltWith) {
  const struct {
    std::string name;
    Bytes data;
    uint32_t marker_at;
    uint64_t digest;
  } cases[] = {
      {"picture across the marker", PictureRows(64786, 320, 6, 1), kMarkerOutputSize,
       0xb99a9c69b3a4aab6ull},
      {"button bar", PictureRows(30720, 640, 3, 2), kMarkerOutputSize, 0xb8edb74dd6a16f1bull},
      {"article", Words(20000, 3), kMarkerOutputSize, 0x9a01bdb5766ac5c1ull},
      {"runs, marker inside", PictureRows(5000, 40, 2, 4), 2500, 0xa5946dcafc710c57ull},
      {"runs of many bytes, and copies", RunsAndCopies(3000, 236, 60, 0), kMarkerOutputSize,
       0x2c7b391f2ec6ce0bull},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Digest(EncodeOptimal(c.data, c.marker_at)), c.digest) << c.name;
  }
}

}  // namespace
}  // namespace pelko::issue
