// Painting glyphs into expected frames, comparing frames, reading frame counts back.
#include "tests/support/expected_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace pelko::test {
namespace {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;
constexpr std::string_view kFramesLine = "frames ";

}  // namespace

// Nothing is clipped: the caller must keep the whole text inside the frame.
void PaintText(emu::Frame& frame, std::span<const uint8_t> font, int x, int y,
               std::string_view text, uint32_t rgb) {
  for (size_t i = 0; i < text.size(); ++i) {
    // The cast keeps codes above 127 from indexing backwards where char is signed. Each glyph
    // takes 16 bytes, so 'A' (65) starts at byte 1040.
    const uint8_t* glyph = &font[static_cast<uint8_t>(text[i]) * kGlyphHeight];
    const int left = x + kGlyphWidth * static_cast<int>(i);
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        // The top bit is the leftmost pixel: column 0 tests 0x80, column 7 tests 0x01.
        if (glyph[row] & (0x80 >> column))
          frame.pixels[(y + row) * frame.width + left + column] = rgb;
      }
    }
  }
}

void ExpectSameScreen(const emu::Frame& got, const emu::Frame& want) {
  // A size mismatch returns here, before std::mismatch, which takes no end for the second range
  // and could run past it.
  ASSERT_EQ(got.width, want.width);
  ASSERT_EQ(got.height, want.height);
  const auto mismatch = std::mismatch(got.pixels.begin(), got.pixels.end(), want.pixels.begin());
  if (mismatch.first != got.pixels.end()) {
    const auto at = mismatch.first - got.pixels.begin();
    ADD_FAILURE() << "first difference at " << at % got.width << "," << at / got.width << ": "
                  << std::hex << *mismatch.first << " instead of " << *mismatch.second;
  }
}

std::vector<uint64_t> FrameLines(const std::string& console) {
  std::vector<uint64_t> frames;
  std::istringstream lines(console);
  for (std::string line; std::getline(lines, line);) {
    // Searching from position 0 accepts the prefix only at the line's start; "frames 200" yields
    // 200.
    if (line.rfind(kFramesLine, 0) == 0)
      frames.push_back(std::stoull(line.substr(kFramesLine.size())));
  }
  return frames;
}

}  // namespace pelko::test
