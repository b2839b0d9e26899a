// Making the 4,096-byte font entry from a PSF console font.
#include "tools/issue/sources/font_source.h"

#include <cstdio>

#include "charset/code_pages.h"
#include "issue_format/entry_kinds.h"
#include "tools/fontgen/psf_font.h"
#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

constexpr int kGlyphRows = 16;
constexpr int kGlyphWidth = 8;
constexpr int kSheetColumns = 16;

}  // namespace

std::vector<uint8_t> FontFromPsf(std::span<const uint8_t> psf, const std::string& name) {
  fontgen::GlyphMap glyphs;
  try {
    glyphs = fontgen::ParsePsfFont(psf, name);
  } catch (const std::exception& error) {
    throw IssueError(error.what());
  }
  std::vector<uint8_t> font;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t c = charset::IssueCodePage()[byte];
    const auto glyph = glyphs.find(c);
    if (glyph == glyphs.end() && byte == 0) {
      font.resize(font.size() + kGlyphRows, 0);  // glyph 0 is never drawn: zero ends every text
      continue;
    }
    if (glyph == glyphs.end()) {
      char code[64];
      std::snprintf(code, sizeof code, "U+%04X (byte %02Xh)", static_cast<unsigned>(c), byte);
      throw IssueError(name + ": the font has no glyph for " + code);
    }
    font.insert(font.end(), glyph->second.begin(), glyph->second.end());
  }
  return font;
}

Picture FontSheet(std::span<const uint8_t> font) {
  const int width = kSheetColumns * kGlyphWidth, height = kSheetColumns * kGlyphRows;
  Picture sheet{width, height, {}, std::vector<uint8_t>(size_t(width) * height, 0)};
  sheet.palette[1] = {255, 255, 255};
  for (size_t at = 0; at < font.size() && at < kFontEntrySize; ++at) {
    const size_t glyph = at / kGlyphRows, row = at % kGlyphRows;
    const size_t y = glyph / kSheetColumns * kGlyphRows + row;
    const size_t x = glyph % kSheetColumns * kGlyphWidth;
    for (int bit = 0; bit < kGlyphWidth; ++bit) {
      sheet.pixels[y * width + x + bit] = (font[at] >> (7 - bit)) & 1;
    }
  }
  return sheet;
}

}  // namespace pelko::issue
