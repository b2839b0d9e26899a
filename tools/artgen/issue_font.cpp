// The glyphs come from the issue tool's own font entry, byte by byte of the issue's code page.
#include "tools/artgen/issue_font.h"

#include <stdexcept>
#include <vector>

#include "charset/code_pages.h"
#include "tools/fontgen/psf_font.h"
#include "tools/issue/sources/files.h"
#include "tools/issue/sources/font_source.h"

namespace pelko::artgen {

// Turns a console font into glyphs indexed by code page byte, and texts into strings of those same
// bytes, so that a byte of an encoded text picks its glyph directly.
Font ReadIssueFont(const std::filesystem::path& path) {
  const std::vector<uint8_t> entry =
      issue::FontFromPsf(issue::ReadFileUpTo(path, fontgen::kLargestPsfFont, "a console font"),
                         path.string(), charset::kIssuesOwnCodePage);
  Font font;
  for (int code = 0; code < 256; ++code) {
    for (int row = 0; row < kGlyphHeight; ++row) {
      // The entry is flat, 16 bytes a glyph in code order: row 3 of code 65 is byte 65 * 16 + 3 =
      // 1043.
      font.glyphs[code][row] = entry[code * kGlyphHeight + row];
    }
  }
  return font;
}

std::string EncodeIssueText(std::u32string_view text) {
  std::string bytes;
  for (char32_t c : text) {
    // One byte for each code point, so text widths can be counted before encoding.
    const auto byte = charset::EncodeChar(c, charset::IssueCodePage());
    if (!byte) throw std::runtime_error("a character outside the issue's code page");
    bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

}  // namespace pelko::artgen
