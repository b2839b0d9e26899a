// PSF2 reading: a 32-byte header of little-endian words, then the glyphs in code order.
#include "tools/artgen/psf_glyphs.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "charset/code_pages.h"

namespace pelko::artgen {
namespace {

// Loads the bitmap font and turns text into the bytes that index its glyphs. One character becomes
// one byte, so a code is also a glyph number. Both functions throw rather than return a partial
// result.
constexpr uint32_t kPsf2Magic = 0x864AB572;

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  // The top byte is widened first, because shifting a value of 0x80 or more by 24 would overflow a
  // signed int.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
}

}  // namespace

Font ReadPsf2(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  // The size test comes first, so a short or unreadable file is refused before any header field is
  // read.
  if (bytes.size() < 32 || Le32(bytes, 0) != kPsf2Magic) {
    throw std::runtime_error(path.string() + " is not a PSF2 font");
  }
  const uint32_t header_size = Le32(bytes, 8), count = Le32(bytes, 16);
  const uint32_t glyph_size = Le32(bytes, 20), height = Le32(bytes, 24), width = Le32(bytes, 28);
  // Larger fonts pass, but only their first 256 glyphs are copied.
  if (count < 256 || glyph_size != kGlyphHeight || height != kGlyphHeight || width != kGlyphWidth ||
      bytes.size() < header_size + 256 * glyph_size) {
    throw std::runtime_error(path.string() + " is not an 8x16 font of 256 glyphs");
  }
  Font font;
  for (int code = 0; code < 256; ++code) {
    for (int row = 0; row < kGlyphHeight; ++row) {
      font.glyphs[code][row] = bytes[header_size + code * glyph_size + row];
    }
  }
  return font;
}

std::string EncodeIssueText(std::u32string_view text) {
  std::string bytes;
  for (char32_t c : text) {
    const auto byte = charset::EncodeChar(c, charset::IssueCodePage());
    if (!byte) throw std::runtime_error("a character outside the issue's code page");
    bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

}  // namespace pelko::artgen
