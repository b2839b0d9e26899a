// Making the 4,096-byte font entry from a PSF console font.
#include "tools/issue/sources/font_source.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "charset/code_pages.h"
#include "issue_format/entry_kinds.h"
#include "tools/fontgen/psf_font.h"
#include "tools/issue/sources/article_text.h"
#include "tools/issue/sources/files.h"

namespace pelko::issue {
namespace {

// Builds a font entry by looking up the character of each code page byte in a parsed PSF font, and
// lays such an entry out as a picture. In both directions the glyph of byte b starts at offset b *
// 16, one byte per row with the leftmost pixel in the top bit. Missing glyphs are gathered over
// the whole page, so one error names them all.
constexpr int kGlyphRows = 16;
constexpr int kGlyphWidth = 8;
constexpr int kSheetColumns = 16;

}  // namespace

std::vector<uint8_t> FontFromPsf(std::span<const uint8_t> psf, const std::string& name,
                                 int code_page) {
  fontgen::GlyphMap glyphs;
  try {
    glyphs = fontgen::ParsePsfFont(psf, name);
  } catch (const std::exception& error) {
    // Parser errors become IssueError, the type this tool uses for bad input.
    throw IssueError(error.what());
  }
  const charset::CodePage& page = charset::IssueTextPage(code_page);
  std::vector<uint8_t> font;
  std::vector<std::pair<char32_t, std::string>> lacking;  // each character once, with its bytes
  for (int byte = 0; byte < 256; ++byte) {
    const auto glyph = glyphs.find(page[byte]);
    if (glyph != glyphs.end()) {
      font.insert(font.end(), glyph->second.begin(), glyph->second.end());
      continue;
    }
    // Blank rows hold the place, so that the glyphs after it stay at byte * 16.
    font.resize(font.size() + kGlyphRows, 0);  // glyph 0 is never drawn: zero ends every text
    if (byte == 0) continue;
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02Xh", byte);
    // A page may give one character to several bytes; they are then listed together behind a
    // single name.
    const auto seen = std::find_if(lacking.begin(), lacking.end(),
                                   [&](const auto& one) { return one.first == page[byte]; });
    if (seen == lacking.end()) {
      lacking.emplace_back(page[byte], hex);
    } else {
      seen->second += std::string(", ") + hex;
    }
  }
  if (!lacking.empty()) {
    std::string told;
    for (const auto& [c, bytes] : lacking) {
      told += (told.empty() ? "" : "; ") + CharName(c) + " (" + bytes + ")";
    }
    throw IssueError(name + ": the font has no glyph for " + told + ", which " +
                     charset::CodePageName(code_page) + " has");
  }
  return font;
}

Picture FontSheet(std::span<const uint8_t> font) {
  const int width = kSheetColumns * kGlyphWidth, height = kSheetColumns * kGlyphRows;
  Picture sheet{width, height, {}, std::vector<uint8_t>(size_t(width) * height, 0)};
  sheet.palette[1] = {255, 255, 255};
  // Byte 1043 is row 3 of glyph 65 (65 * 16 + 3), which sits in sheet row 4, column 1: y = 4 * 16
  // + 3 = 67, x = 8. A shorter font leaves the rest black, and bytes past one entry are ignored.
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
