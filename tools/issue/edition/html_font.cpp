// An sfnt file with TrueType outlines: the tables a browser requires (cmap, glyf and loca, head,
// hhea, hmtx, maxp, name, OS/2, post), every glyph a set of rectangles, one for each run of ink
// in a row, runs that repeat in the rows below merged into one taller rectangle.
#include "tools/issue/edition/html_font.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "charset/code_pages.h"
#include "tools/issue/edition/html_markup.h"

namespace pelko::issue {
namespace {

// Turns a bitmap font of 8 by 16 cells into the bytes of a font file, entirely in memory. WebFont
// drives it: MakeGlyphs unpacks the bitmaps, traces them into rectangles and encodes those as
// outlines, then one pass over the glyphs builds glyf, loca and hmtx side by side while gathering
// the extremes that head, hhea and maxp need. The cmap table is built apart from the glyphs, so
// both must agree that a byte's value is its glyph number and that the mark follows at 256.
// Assemble comes last, since its checksums cover finished tables.
constexpr int kCellWidth = 8, kCellHeight = 16;
constexpr int kUnitsPerPixel = 64;
constexpr int kUnitsPerEm = kCellHeight * kUnitsPerPixel;  // 16 pixels an em
// Twelve of the 16 rows stand above the baseline, so the ascender is 12 * 64 = 768 units and the
// descender 768 - 1024 = -256. Together they span exactly one em.
constexpr int kRowsAboveBaseline = 12;
constexpr int kAscender = kRowsAboveBaseline * kUnitsPerPixel;
constexpr int kDescender = kAscender - kUnitsPerEm;
// Counts the byte glyphs 0 to 255, and so doubles as the number of the mark's glyph, which
// MakeGlyphs appends after them.
constexpr int kGlyphCount = 256;
constexpr int kMarkThirds = 3;
constexpr uint8_t kOnCurve = 0x01;

using Bytes = std::vector<uint8_t>;

// Font files are big-endian. The masks keep the two's complement of a negative value, so -256 goes
// out as FF 00; higher bits are cut silently.
void Put16(Bytes& out, int value) {
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}
void Put32(Bytes& out, uint32_t value) {
  Put16(out, static_cast<int>(value >> 16));
  Put16(out, static_cast<int>(value & 0xFFFF));
}
void Set32(Bytes& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// A glyph as rows of ink bits, the leftmost pixel first.
struct Bitmap {
  int width = 0;
  std::array<std::vector<bool>, kCellHeight> rows;
};

// Several bytes stand side by side: one gives a bitmap 8 wide, the mark's three give 24. Row 5 of
// byte 65 is font[65 * 16 + 5], so byte 255 needs a font of 4,096 bytes.
Bitmap GlyphBitmap(std::span<const uint8_t> font, std::span<const uint8_t> bytes) {
  Bitmap bitmap;
  bitmap.width = kCellWidth * static_cast<int>(bytes.size());
  for (int row = 0; row < kCellHeight; ++row) {
    for (const uint8_t byte : bytes) {
      for (int column = 0; column < kCellWidth; ++column)
        bitmap.rows[row].push_back(font[byte * kCellHeight + row] & (0x80 >> column));
    }
  }
  return bitmap;
}

struct Rectangle {
  int left, top, right, bottom;  // pixels; right and bottom just past the ink
};

// Sweeps downwards, with open holding the rectangles that reach the row just passed. One grows
// only if a run in this row has exactly its left and right edges; otherwise it is finished. Ink in
// columns 2 to 4 of rows 3 to 6 becomes a single {2, 3, 5, 7}, and a wider run in row 7 starts
// another.
std::vector<Rectangle> InkRectangles(const Bitmap& bitmap) {
  std::vector<Rectangle> done, open;
  // The extra pass at row 16 finds no runs, which moves the rectangles that touch the cell's
  // bottom edge from open to done.
  for (int row = 0; row <= kCellHeight; ++row) {
    std::vector<Rectangle> runs;
    for (int x = 0; row < kCellHeight && x < bitmap.width;) {
      if (!bitmap.rows[row][x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < bitmap.width && bitmap.rows[row][x]) ++x;
      runs.push_back({start, row, x, row + 1});
    }
    std::vector<Rectangle> still_open;
    for (Rectangle& rectangle : open) {
      auto same = std::find_if(runs.begin(), runs.end(), [&](const Rectangle& run) {
        return run.left == rectangle.left && run.right == rectangle.right;
      });
      if (same == runs.end()) {
        done.push_back(rectangle);
        continue;
      }
      rectangle.bottom = row + 1;
      still_open.push_back(rectangle);
      // A run that a rectangle has taken over must leave the list, or the insertion below would
      // open it a second time.
      runs.erase(same);
    }
    still_open.insert(still_open.end(), runs.begin(), runs.end());
    open = std::move(still_open);
  }
  return done;
}

struct Glyph {
  Bytes outline;  // the glyf entry; empty for a glyph without ink
  int advance = 0;
  int left = 0, right = 0, contours = 0, points = 0;
};

int FontX(int pixel) {
  return pixel * kUnitsPerPixel;
}
// Rows count downwards, font units upwards from the baseline: pixel edge 0 lies at 768, edge 12 at
// 0 and edge 16 at -256.
int FontY(int pixel_row) {
  return (kRowsAboveBaseline - pixel_row) * kUnitsPerPixel;
}

// A simple glyph: each rectangle a clockwise contour of four points on the curve.
Glyph MakeGlyph(const Bitmap& bitmap) {
  Glyph glyph;
  glyph.advance = FontX(bitmap.width);
  const std::vector<Rectangle> rectangles = InkRectangles(bitmap);
  // A blank glyph keeps its advance but has no outline bytes, and its bounds stay 0.
  if (rectangles.empty()) return glyph;
  int left = bitmap.width, top = kCellHeight, right = 0, bottom = 0;
  std::vector<std::array<int, 2>> points;
  for (const Rectangle& r : rectangles) {
    left = std::min(left, r.left), top = std::min(top, r.top);
    right = std::max(right, r.right), bottom = std::max(bottom, r.bottom);
    points.insert(points.end(), {{FontX(r.left), FontY(r.bottom)},
                                 {FontX(r.left), FontY(r.top)},
                                 {FontX(r.right), FontY(r.top)},
                                 {FontX(r.right), FontY(r.bottom)}});
  }
  glyph.left = FontX(left), glyph.right = FontX(right);
  glyph.contours = static_cast<int>(rectangles.size());
  glyph.points = static_cast<int>(points.size());
  Bytes& out = glyph.outline;
  Put16(out, glyph.contours);
  // FontY turns the axis round, so the bottom edge gives the minimum y and the top edge the
  // maximum.
  Put16(out, glyph.left), Put16(out, FontY(bottom)), Put16(out, glyph.right),
      Put16(out, FontY(top));
  for (int c = 1; c <= glyph.contours; ++c) Put16(out, 4 * c - 1);
  Put16(out, 0);  // no instructions
  // A flag with just the on-curve bit announces 16-bit deltas on both axes. The loop below must
  // therefore write two bytes a coordinate, all x before all y, each relative to the point before
  // it and the first to 0.
  out.insert(out.end(), points.size(), kOnCurve);
  for (int axis = 0; axis < 2; ++axis) {
    int previous = 0;
    for (const auto& point : points) {
      Put16(out, point[axis] - previous);
      previous = point[axis];
    }
  }
  while (out.size() % 4 != 0) out.push_back(0);
  return glyph;
}

struct Table {
  const char* tag;
  Bytes data;
};

// Sums big-endian 32-bit words, wrapping on overflow, and reads a short last word as if zeros
// followed. That matches the padding Assemble writes, so unpadded data gives the padded table's
// sum.
uint32_t Checksum(const Bytes& data) {
  uint32_t sum = 0;
  for (size_t at = 0; at < data.size(); at += 4) {
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k) word = word << 8 | (at + k < data.size() ? data[at + k] : 0);
    sum += word;
  }
  return sum;
}

// Glyph 0 is the missing glyph; glyph c is byte c; the last is the framed mark, whole.
std::vector<Glyph> MakeGlyphs(std::span<const uint8_t> font, const charset::CodePage& page) {
  std::vector<Glyph> glyphs;
  for (int c = 0; c < kGlyphCount; ++c) {
    const uint8_t byte = static_cast<uint8_t>(c);
    glyphs.push_back(MakeGlyph(GlyphBitmap(font, std::span(&byte, 1))));
  }
  std::array<uint8_t, kMarkThirds> mark{};
  // Counting down lets a lower byte overwrite a higher one, the same choice emplace makes in
  // CharacterGlyphs. A third that the page lacks stays 0 and draws byte 0's cell.
  for (int c = kGlyphCount - 1; c >= 0; --c) {  // the lowest byte of each third
    const char32_t character = page[c];
    if (character >= charset::kFramedMarkLeft && character <= charset::kFramedMarkRight)
      mark[character - charset::kFramedMarkLeft] = static_cast<uint8_t>(c);
  }
  glyphs.push_back(MakeGlyph(GlyphBitmap(font, mark)));
  return glyphs;
}

// Characters to glyphs: each byte's character (the lowest byte where several share one), and
// the framed mark's symbol.
std::map<char32_t, int> CharacterGlyphs(const charset::CodePage& page) {
  std::map<char32_t, int> glyphs;
  // Byte 0 is left out because glyph 0 stands for missing characters. As emplace keeps the first
  // entry, a character shared by bytes 32 and 255 maps to glyph 32.
  for (int c = 1; c < kGlyphCount; ++c) glyphs.emplace(page[c], c);
  glyphs.emplace(kFramedMarkSymbol, kGlyphCount);
  return glyphs;
}

// Format 4, one segment a character and the closing segment.
Bytes CmapTable(const charset::CodePage& page) {
  const std::map<char32_t, int> glyphs = CharacterGlyphs(page);
  const int segments = static_cast<int>(glyphs.size()) + 1;
  // The search fields take the largest power of two not above the segment count, and its exponent:
  // 200 segments give 128 and 7.
  int search = 1, selector = 0;
  while (search * 2 <= segments) search *= 2, ++selector;
  Bytes sub;
  Put16(sub, 4), Put16(sub, 16 + 8 * segments), Put16(sub, 0);
  Put16(sub, 2 * segments), Put16(sub, 2 * search), Put16(sub, selector);
  Put16(sub, 2 * segments - 2 * search);
  // Readers search the end codes, so the map's ascending order matters. Codes must fit in 16 bits
  // and stay below 0xFFFF, which the closing segment holds.
  for (const auto& [c, glyph] : glyphs) Put16(sub, static_cast<int>(c));
  Put16(sub, 0xFFFF);
  Put16(sub, 0);  // reserved
  for (const auto& [c, glyph] : glyphs) Put16(sub, static_cast<int>(c));
  Put16(sub, 0xFFFF);
  // The reader adds the delta to the character modulo 65,536 to get the glyph: U+25C8 on glyph 256
  // needs 0x0100 - 0x25C8, written as DB38. The closing segment's 1 takes 0xFFFF to glyph 0.
  for (const auto& [c, glyph] : glyphs) Put16(sub, (glyph - static_cast<int>(c)) & 0xFFFF);
  Put16(sub, 1);
  for (int s = 0; s < segments; ++s) Put16(sub, 0);
  Bytes table;
  Put16(table, 0), Put16(table, 1);
  Put16(table, 3), Put16(table, 1), Put32(table, 12);  // Windows, Unicode BMP
  table.insert(table.end(), sub.begin(), sub.end());
  return table;
}

Bytes NameTable() {
  const std::pair<int, std::string> names[] = {
      {1, "PELKO Issue"}, {2, "Regular"}, {4, "PELKO Issue"}, {6, "PELKO-Issue"}};
  Bytes table, strings;
  // A header of 6 bytes and four records of 12 put the strings at byte 54; the offsets in the
  // records count from there.
  Put16(table, 0), Put16(table, std::size(names)), Put16(table, 6 + 12 * std::size(names));
  for (const auto& [id, text] : names) {
    Put16(table, 3), Put16(table, 1), Put16(table, 0x409), Put16(table, id);
    Put16(table, static_cast<int>(2 * text.size())), Put16(table, static_cast<int>(strings.size()));
    for (const char c : text) Put16(strings, c);  // UTF-16BE of ASCII
  }
  table.insert(table.end(), strings.begin(), strings.end());
  return table;
}

struct Metrics {
  int glyphs = 0, max_advance = 0, left = 0, right = 0, max_points = 0, max_contours = 0;
};

Bytes HeadTable(const Metrics& m) {
  Bytes t;
  // The third word, at byte 8, must stay 0 here, because Assemble sums the file with it empty and
  // then fills it in.
  Put32(t, 0x00010000), Put32(t, 0x00010000), Put32(t, 0), Put32(t, 0x5F0F3CF5);
  Put16(t, 0x000B);  // baseline at 0, left side bearing at 0, whole pixels an em
  Put16(t, kUnitsPerEm);
  for (int i = 0; i < 4; ++i) Put32(t, 0);  // created and modified: unknown
  Put16(t, m.left), Put16(t, kDescender), Put16(t, m.right), Put16(t, kAscender);
  Put16(t, 0), Put16(t, kCellWidth), Put16(t, 2), Put16(t, 1), Put16(t, 0);  // long loca
  return t;
}

Bytes HheaTable(const Metrics& m) {
  Bytes t;
  Put32(t, 0x00010000), Put16(t, kAscender), Put16(t, kDescender), Put16(t, 0);
  Put16(t, m.max_advance), Put16(t, 0), Put16(t, 0), Put16(t, m.right);
  Put16(t, 1), Put16(t, 0), Put16(t, 0);
  for (int i = 0; i < 5; ++i) Put16(t, 0);
  // Must equal the number of advance records in hmtx, where WebFont writes one for each glyph.
  Put16(t, m.glyphs);
  return t;
}

Bytes MaxpTable(const Metrics& m) {
  Bytes t;
  Put32(t, 0x00010000), Put16(t, m.glyphs), Put16(t, m.max_points), Put16(t, m.max_contours);
  Put16(t, 0), Put16(t, 0), Put16(t, 2);
  for (int i = 0; i < 8; ++i) Put16(t, 0);
  return t;
}

Bytes Os2Table() {
  constexpr int kVersion = 4, kRegular = 400, kMedium = 5, kUseTypoMetrics = 0x00C0;
  constexpr int kScript = kUnitsPerEm / 2;
  Bytes t;
  Put16(t, kVersion), Put16(t, kCellWidth * kUnitsPerPixel), Put16(t, kRegular), Put16(t, kMedium);
  Put16(t, 0);  // embedding: installable
  for (int i = 0; i < 2; ++i) Put16(t, kScript), Put16(t, kScript), Put16(t, 0), Put16(t, 0);
  Put16(t, kUnitsPerPixel), Put16(t, 4 * kUnitsPerPixel), Put16(t, 0);
  for (int i = 0; i < 10; ++i) t.push_back(0);  // no PANOSE classification
  for (int i = 0; i < 4; ++i) Put32(t, 0);
  t.insert(t.end(), {'P', 'E', 'L', 'K'});
  Put16(t, kUseTypoMetrics), Put16(t, 0x20), Put16(t, 0xFFFF);
  // The ascender and descender repeat those of hhea, and the clipping pair below does too, with
  // the descent as a positive 256, so the line height is the same whichever set a platform reads.
  Put16(t, kAscender), Put16(t, kDescender), Put16(t, 0);
  Put16(t, kAscender), Put16(t, -kDescender);
  Put32(t, 1), Put32(t, 0);  // Latin 1 code page
  Put16(t, 8 * kUnitsPerPixel), Put16(t, 11 * kUnitsPerPixel), Put16(t, 0), Put16(t, 0x20);
  Put16(t, 1);
  return t;
}

Bytes PostTable() {
  Bytes t;
  Put32(t, 0x00030000), Put32(t, 0), Put16(t, -kUnitsPerPixel), Put16(t, kUnitsPerPixel);
  Put32(t, 0);  // not fixed pitch: the framed mark is three cells wide
  for (int i = 0; i < 4; ++i) Put32(t, 0);
  return t;
}

// The directory precedes the data, so offsets are worked out ahead: ten tables start at 12 + 16 *
// 10 = 172, and a 54-byte table takes up 56. The data loop must keep the same order and padding,
// or the offsets would miss.
Bytes Assemble(std::vector<Table> tables) {
  std::sort(tables.begin(), tables.end(),
            [](const Table& a, const Table& b) { return std::string(a.tag) < b.tag; });
  const int count = static_cast<int>(tables.size());
  int search = 1, selector = 0;
  while (search * 2 <= count) search *= 2, ++selector;
  Bytes out;
  Put32(out, 0x00010000), Put16(out, count), Put16(out, 16 * search), Put16(out, selector);
  Put16(out, 16 * (count - search));
  size_t offset = out.size() + 16 * tables.size(), head_at = 0;
  for (const Table& table : tables) {
    out.insert(out.end(), table.tag, table.tag + 4);
    Put32(out, Checksum(table.data)), Put32(out, static_cast<uint32_t>(offset));
    Put32(out, static_cast<uint32_t>(table.data.size()));
    offset += (table.data.size() + 3) / 4 * 4;
  }
  for (const Table& table : tables) {
    if (std::string(table.tag) == "head") head_at = out.size();
    out.insert(out.end(), table.data.begin(), table.data.end());
    while (out.size() % 4 != 0) out.push_back(0);
  }
  constexpr size_t kAdjustmentAt = 8;
  // The directory already holds head's checksum, taken with this field at 0. Filling it in last
  // makes the words of the whole file sum to 0xB1B0AFBA.
  Set32(out, head_at + kAdjustmentAt, 0xB1B0AFBA - Checksum(out));
  return out;
}

}  // namespace

std::vector<uint8_t> WebFont(std::span<const uint8_t> font, const charset::CodePage& page) {
  const std::vector<Glyph> glyphs = MakeGlyphs(font, page);
  Metrics m;
  m.glyphs = static_cast<int>(glyphs.size());
  Bytes glyf, loca, hmtx;
  for (const Glyph& glyph : glyphs) {
    // Recorded before the outline is added, so a blank glyph shares its successor's offset, which
    // marks it as empty.
    Put32(loca, static_cast<uint32_t>(glyf.size()));
    glyf.insert(glyf.end(), glyph.outline.begin(), glyph.outline.end());
    Put16(hmtx, glyph.advance), Put16(hmtx, glyph.left);
    m.max_advance = std::max(m.max_advance, glyph.advance);
    m.right = std::max(m.right, glyph.right);
    m.max_points = std::max(m.max_points, glyph.points);
    m.max_contours = std::max(m.max_contours, glyph.contours);
  }
  // One entry more than there are glyphs, since a glyph's length is the difference between
  // neighbouring offsets.
  Put32(loca, static_cast<uint32_t>(glyf.size()));
  return Assemble({{"OS/2", Os2Table()},
                   {"cmap", CmapTable(page)},
                   {"glyf", glyf},
                   {"head", HeadTable(m)},
                   {"hhea", HheaTable(m)},
                   {"hmtx", hmtx},
                   {"loca", loca},
                   {"maxp", MaxpTable(m)},
                   {"name", NameTable()},
                   {"post", PostTable()}});
}

}  // namespace pelko::issue
