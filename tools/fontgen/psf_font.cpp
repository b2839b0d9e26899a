// PSF1 and PSF2 console fonts, plain or gzip-compressed, read through their Unicode tables.
#include "tools/fontgen/psf_font.h"

#include <zlib.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace pelko::fontgen {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadGzipOrPlain(const std::filesystem::path& path) {
  gzFile file = gzopen(path.c_str(), "rb");  // reads plain files unchanged too
  if (!file) throw std::runtime_error("cannot open font " + path.string());
  Bytes bytes;
  uint8_t chunk[16384];
  int got;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  gzclose(file);
  if (got < 0) throw std::runtime_error("cannot read font " + path.string());
  return bytes;
}

uint32_t Le32(const Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

Glyph GlyphAt(const Bytes& bytes, size_t at) {
  Glyph glyph{};
  for (size_t row = 0; row < glyph.size(); ++row) glyph[row] = bytes[at + row];
  return glyph;
}

// PSF1: 4-byte header; the table holds 16-bit characters, FFFFh ends a glyph's list and
// FFFEh starts sequences, which we skip.
void ReadPsf1(const Bytes& b, const std::string& name, GlyphMap& map) {
  const int count = (b[2] & 1) ? 512 : 256;
  const int height = b[3];
  if (height != 16 || !(b[2] & 6))
    throw std::runtime_error(name + ": not an 8x16 font with a Unicode table");
  size_t table = 4 + static_cast<size_t>(count) * height;
  for (int glyph = 0; glyph < count && table + 1 < b.size(); ++glyph) {
    bool in_sequence = false;
    for (; table + 1 < b.size(); table += 2) {
      const uint16_t c = b[table] | (b[table + 1] << 8);
      if (c == 0xFFFF) break;
      if (c == 0xFFFE) in_sequence = true;
      if (!in_sequence && c != 0xFFFE)
        map.emplace(c, GlyphAt(b, 4 + static_cast<size_t>(glyph) * height));
    }
    table += 2;
  }
}

// Decodes one UTF-8 character at b[at], moving at past it.
char32_t NextUtf8(const Bytes& b, size_t& at) {
  const uint8_t lead = b[at++];
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (; extra > 0 && at < b.size(); --extra) c = (c << 6) | (b[at++] & 0x3F);
  return c;
}

// PSF2: a 32-byte header; the table holds UTF-8 characters, FFh ends a list, FEh starts sequences.
void ReadPsf2(const Bytes& b, const std::string& name, GlyphMap& map) {
  const uint32_t header = Le32(b, 8), flags = Le32(b, 12), count = Le32(b, 16);
  const uint32_t size = Le32(b, 20), height = Le32(b, 24), width = Le32(b, 28);
  if (height != 16 || width != 8 || size != 16 || !(flags & 1)) {
    throw std::runtime_error(name + ": not an 8x16 font with a Unicode table");
  }
  size_t table = header + static_cast<size_t>(count) * size;
  for (uint32_t glyph = 0; glyph < count && table < b.size(); ++glyph) {
    bool in_sequence = false;
    while (table < b.size() && b[table] != 0xFF) {
      if (b[table] == 0xFE) {
        in_sequence = true;
        ++table;
        continue;
      }
      const char32_t c = NextUtf8(b, table);
      if (!in_sequence) map.emplace(c, GlyphAt(b, header + static_cast<size_t>(glyph) * size));
    }
    ++table;
  }
}

}  // namespace

GlyphMap ReadPsfFont(const std::filesystem::path& path) {
  const Bytes bytes = ReadGzipOrPlain(path);
  GlyphMap map;
  if (bytes.size() > 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
    ReadPsf1(bytes, path.string(), map);
  } else if (bytes.size() > 32 && Le32(bytes, 0) == 0x864AB572) {
    ReadPsf2(bytes, path.string(), map);
  } else {
    throw std::runtime_error(path.string() + ": not a PSF font");
  }
  return map;
}

}  // namespace pelko::fontgen
