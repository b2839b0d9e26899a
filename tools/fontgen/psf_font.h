// Reading console fonts (PSF1 and PSF2, plain or gzip-compressed) with their Unicode tables.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>

namespace pelko::fontgen {

using Glyph = std::array<uint8_t, 16>;  // 8x16, row 0 first, bit 7 leftmost

// Every character the font's Unicode table names, with its glyph. Only 8x16 fonts are taken.
using GlyphMap = std::map<char32_t, Glyph>;

// The most bytes a console font file holds, and the most its gzip compression expands to:
// 8x16 fonts have 256 or 512 glyphs (8 KB) and a Unicode table of a few KB; the bound leaves
// room for fonts of thousands of glyphs.
inline constexpr size_t kLargestPsfFont = size_t{4} << 20;

// Throws std::runtime_error naming the file on anything it cannot read.
GlyphMap ReadPsfFont(const std::filesystem::path& path);

// The same from the file's bytes (plain or gzip-compressed), named in messages by name.
GlyphMap ParsePsfFont(std::span<const uint8_t> file, const std::string& name);

}  // namespace pelko::fontgen
