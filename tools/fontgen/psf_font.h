// Reading console fonts (PSF1 and PSF2, plain or gzip-compressed) with their Unicode tables.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>

namespace pelko::fontgen {

using Glyph = std::array<uint8_t, 16>;  // 8x16, row 0 first, bit 7 leftmost

// Every character the font's Unicode table names, with its glyph. Only 8x16 fonts are taken.
using GlyphMap = std::map<char32_t, Glyph>;

// Throws std::runtime_error naming the file on anything it cannot read.
GlyphMap ReadPsfFont(const std::filesystem::path& path);

}  // namespace pelko::fontgen
