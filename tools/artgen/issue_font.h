// The issue's 8x16 font, its 256 glyphs taken from a console font as the issue tool makes the
// font entry, and texts encoded in the issue's code page, so that the pictures letter with the
// magazine's own glyphs.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pelko::artgen {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

using Glyph = std::array<uint8_t, kGlyphHeight>;  // bit 7 the leftmost pixel

struct Font {
  std::array<Glyph, 256> glyphs{};
  bool Ink(uint8_t code, int column, int row) const {
    return (glyphs[code][row] >> (7 - column)) & 1;
  }
};

// Throws std::runtime_error naming the file on a font that cannot make the issue's glyphs.
Font ReadIssueFont(const std::filesystem::path& path);

// The bytes of a text in the issue's code page; a character it lacks is an error.
std::string EncodeIssueText(std::u32string_view text);

}  // namespace pelko::artgen
