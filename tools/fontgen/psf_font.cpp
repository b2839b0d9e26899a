// PSF1 and PSF2 console fonts, plain or gzip-compressed, read through their Unicode tables.
#include "tools/fontgen/psf_font.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "issue_format/little_endian.h"

namespace pelko::fontgen {
namespace {

using Bytes = std::vector<uint8_t>;

// Turns a console font's bytes into a map from character to 8x16 bitmap. A gzip file is expanded
// first; the leading magic then picks the PSF1 or PSF2 reader. Both readers check the header and
// that the glyph block fits, then walk the Unicode table behind it, whose lists stand in glyph
// order, so the list's position gives the glyph's number. Failures are thrown as runtime errors
// that start with the font's name.
constexpr uint8_t kGzipMagic[] = {0x1F, 0x8B};
constexpr int kGzipWindowBits = 15 + 16;  // the largest window, gzip header and trailer
constexpr size_t kInflateChunk = 16384;
constexpr size_t kPsf1HeaderSize = 4;
constexpr size_t kPsf2HeaderSize = 32;
constexpr uint32_t kGlyphBytes = 16;

[[noreturn]] void Fail(const std::string& name, const std::string& what) {
  throw std::runtime_error(name + ": " + what);
}

bool IsGzip(std::span<const uint8_t> file) {
  return file.size() >= 2 && file[0] == kGzipMagic[0] && file[1] == kGzipMagic[1];
}

// The expansion of a gzip file, refused past kLargestPsfFont.
Bytes Gunzip(std::span<const uint8_t> file, const std::string& name) {
  z_stream z{};
  if (inflateInit2(&z, kGzipWindowBits) != Z_OK) Fail(name, "cannot expand");
  z.next_in = const_cast<Bytef*>(file.data());
  z.avail_in = static_cast<uInt>(file.size());
  Bytes out;
  uint8_t chunk[kInflateChunk];
  int status = Z_OK;
  // The size is tested after each chunk, so the output passes the limit by at most one chunk.
  // Truncated input ends the loop too: inflate then reports that it can make no progress, which is
  // not Z_OK.
  while (status == Z_OK && out.size() <= kLargestPsfFont) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    status = inflate(&z, Z_NO_FLUSH);
    out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
  }
  // Released before the checks below, since Fail throws and z_stream has no destructor to free
  // zlib's state.
  inflateEnd(&z);
  // Tested before the status, because a stream stopped at the limit can still be at Z_OK and would
  // be reported as unreadable.
  if (out.size() > kLargestPsfFont) {
    Fail(name, "expands to more than " + std::to_string(kLargestPsfFont) + " bytes");
  }
  if (status != Z_STREAM_END) Fail(name, "not a readable gzip file");
  return out;
}

// Does no bounds check: callers run RequireGlyphs over the whole glyph block first.
Glyph GlyphAt(const Bytes& bytes, size_t at) {
  Glyph glyph{};
  for (size_t row = 0; row < glyph.size(); ++row) glyph[row] = bytes[at + row];
  return glyph;
}

// The end is 64-bit because a PSF2 glyph count comes from the file, and 16 times it can exceed 32
// bits.
void RequireGlyphs(const Bytes& b, uint64_t glyphs_end, const std::string& name) {
  if (glyphs_end > b.size()) Fail(name, "the glyphs run past the end of the file");
}

// PSF1: 4-byte header; the table holds 16-bit characters, FFFFh ends a glyph's list and
// FFFEh starts sequences, which we skip.
void ReadPsf1(const Bytes& b, const std::string& name, GlyphMap& map) {
  const int count = (b[2] & 1) ? 512 : 256;
  const uint32_t height = b[3];
  if (height != kGlyphBytes || !(b[2] & 6)) Fail(name, "not an 8x16 font with a Unicode table");
  // The table follows the glyphs directly: with 512 glyphs it starts at 4 + 512 * 16 = 8196.
  size_t table = kPsf1HeaderSize + static_cast<size_t>(count) * height;
  RequireGlyphs(b, table, name);
  for (int glyph = 0; glyph < count && table + 1 < b.size(); ++glyph) {
    bool in_sequence = false;
    for (; table + 1 < b.size(); table += 2) {
      const uint16_t c = ReadWord(b, table);
      if (c == 0xFFFF) break;
      if (c == 0xFFFE) in_sequence = true;
      // emplace keeps the first glyph when a character is listed twice.
      if (!in_sequence && c != 0xFFFE)
        map.emplace(c, GlyphAt(b, kPsf1HeaderSize + static_cast<size_t>(glyph) * height));
    }
    // Steps over the FFFFh, so that the next glyph starts at its own list.
    table += 2;
  }
}

// Decodes one UTF-8 character at b[at], moving at past it.
char32_t NextUtf8(const Bytes& b, size_t& at) {
  const uint8_t lead = b[at++];
  // The lead byte tells how many bytes follow, and the mask strips its length bits. E2 96 BA has
  // two more: E2 gives 2, then 96h, then 25BAh. The caller ensures that at is inside b.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (; extra > 0 && at < b.size(); --extra) c = (c << 6) | (b[at++] & 0x3F);
  return c;
}

// PSF2: a 32-byte header; the table holds UTF-8 characters, FFh ends a list, FEh starts sequences.
void ReadPsf2(const Bytes& b, const std::string& name, GlyphMap& map) {
  const uint32_t header = ReadDoubleWord(b, 8), flags = ReadDoubleWord(b, 12),
                 count = ReadDoubleWord(b, 16);
  const uint32_t size = ReadDoubleWord(b, 20), height = ReadDoubleWord(b, 24),
                 width = ReadDoubleWord(b, 28);
  if (height != kGlyphBytes || width != 8 || size != kGlyphBytes || !(flags & 1)) {
    Fail(name, "not an 8x16 font with a Unicode table");
  }
  // Glyphs start where the header says it ends, so a longer header is accepted, but a shorter one
  // would place them over the fields just read.
  if (header < kPsf2HeaderSize) Fail(name, "a PSF2 header shorter than 32 bytes");
  size_t table = header + static_cast<uint64_t>(count) * size;
  RequireGlyphs(b, header + static_cast<uint64_t>(count) * size, name);
  for (uint32_t glyph = 0; glyph < count && table < b.size(); ++glyph) {
    bool in_sequence = false;
    // FFh and FEh never occur in UTF-8, so they can be told from characters by one byte.
    while (table < b.size() && b[table] != 0xFF) {
      if (b[table] == 0xFE) {
        in_sequence = true;
        ++table;
        continue;
      }
      // Characters of a sequence are decoded as well, only to move table past them.
      const char32_t c = NextUtf8(b, table);
      if (!in_sequence) map.emplace(c, GlyphAt(b, header + static_cast<size_t>(glyph) * size));
    }
    ++table;
  }
}

}  // namespace

GlyphMap ParsePsfFont(std::span<const uint8_t> file, const std::string& name) {
  const Bytes bytes = IsGzip(file) ? Gunzip(file, name) : Bytes(file.begin(), file.end());
  GlyphMap map;
  // The size tests come first, so the header fields that the readers fetch are known to exist.
  if (bytes.size() > kPsf1HeaderSize && bytes[0] == 0x36 && bytes[1] == 0x04) {
    ReadPsf1(bytes, name, map);
  } else if (bytes.size() > kPsf2HeaderSize && ReadDoubleWord(bytes, 0) == 0x864AB572) {
    ReadPsf2(bytes, name, map);
  } else {
    Fail(name, "not a PSF font");
  }
  return map;
}

GlyphMap ReadPsfFont(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open font " + path.string());
  // One byte more than the limit, so an oversized file shows itself without being read whole. A
  // shorter file sets eof and fail but not bad, and gcount gives its real length.
  Bytes bytes(kLargestPsfFont + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) throw std::runtime_error("cannot read font " + path.string());
  if (static_cast<size_t>(in.gcount()) > kLargestPsfFont) Fail(path.string(), "too large a font");
  bytes.resize(static_cast<size_t>(in.gcount()));
  return ParsePsfFont(bytes, path.string());
}

}  // namespace pelko::fontgen
