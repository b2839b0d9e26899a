// Drawing a page of an article: the line rules of the text bytes, the glyph cells, the edges of
// the screen, and paging through the history with the state that carries over.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "display/vga_operations.h"
#include "present/reader.h"
#include "reader_screen.h"
#include "tests/support/test_pc.h"

namespace pelko::test {
namespace {

using namespace std::string_literals;

constexpr uint32_t kTextAreaEnd = 80 * 432;
constexpr uint32_t kScreenEnd = 80 * 480;
constexpr uint32_t kMarkerOffset = 80 * 300 + 40;
constexpr uint8_t kMarkerColour = 3;

class ReaderPage : public testing::Test {
 protected:
  ReaderPage() {
    m.picture_buffer = picture;
    m.load_buffer = load;
    EnterReaderMode(m);
    m.draw.font = MakeProbeFont();
  }

  void SetText(const std::string& text) { std::copy(text.begin(), text.end(), picture.begin()); }

  // A byte that a redraw of the text area would clear.
  void PutMarker() { WritePlanarPixels(m, kMarkerOffset, 0xFF, kMarkerColour); }
  bool MarkerThere() const { return BitsOfColour(bench.pc, kMarkerOffset, kMarkerColour) == 0xFF; }

  uint16_t HistoryEntry(int index) const {
    return static_cast<uint16_t>(load[2 * index] | load[2 * index + 1] << 8);
  }

  TestPc bench;
  std::vector<uint8_t> picture = std::vector<uint8_t>(65536);
  std::vector<uint8_t> load = std::vector<uint8_t>(65536);
  Magazine& m = bench.m;
};

struct Cell {
  int top;
  int column;
  uint8_t glyph;
  uint8_t colour;
  bool double_height = false;
};

struct LineCase {
  const char* name;
  std::string text;
  std::vector<Cell> cells;  // everything else in the text area stays blank
  uint8_t colour_after = 7;
  uint8_t double_height_after = 0;
  uint16_t y_after = 0;
};

// Letters only, so that no cell is a switch byte.
uint8_t LetterOfCell(int i) {
  return static_cast<uint8_t>('A' + i % 26);
}

std::string EightyCells() {
  std::string line;
  for (int i = 0; i < 80; ++i) line += static_cast<char>(LetterOfCell(i));
  return line;
}

std::vector<Cell> EightyCellsDrawn() {
  std::vector<Cell> cells;
  for (int i = 0; i < 80; ++i) cells.push_back({0, i, LetterOfCell(i), 7});
  return cells;
}

std::vector<LineCase> LineCases() {
  return {
      {"empty text", ""s, {}},
      {"two lines", "AB\r\nC"s, {{0, 0, 'A', 7}, {0, 1, 'B', 7}, {16, 0, 'C', 7}}, 7, 0, 16},
      {"lone CR passes over the next byte", "A\rBC"s, {{0, 0, 'A', 7}, {16, 0, 'C', 7}}, 7, 0, 16},
      {"lone LF passes over the next byte", "A\nBC"s, {{0, 0, 'A', 7}, {16, 0, 'C', 7}}, 7, 0, 16},
      {"CR last passes over the first zero",
       "A\r\0B"s,
       {{0, 0, 'A', 7}, {16, 0, 'B', 7}},
       7,
       0,
       16},
      // ReaderColour keeps all eight bits of the letter minus 65; the low four are shown.
      {"@ with CR: colour 12, the line goes on", "@\rX"s, {{0, 0, 'X', 12}}, 204},
      {"@ CR LF: the LF ends the line", "@\r\nXY"s, {{16, 0, 'Y', 12}}, 204, 0, 16},
      {"@ with LF: colour 9", "@\nX"s, {{0, 0, 'X', 9}}, 201},
      {"@ with the zero: colour 15", "@\0X"s, {{0, 0, 'X', 15}}, 191},
      {"@Q: colour 16 shows as the background", "@QX"s, {}, 16},
      {"@a: colour 32 shows as the background", "@aX"s, {}, 32},
      {"@B with a control glyph", "@B\x01"s, {{0, 0, 1, 1}}, 1},
      {"a pair of |", "|A|B"s, {{0, 0, 'A', 7, true}, {0, 1, 'B', 7}}},
      {"an odd |", "|A"s, {{0, 0, 'A', 7, true}}, 7, 1},
      {"a line of 80 cells", EightyCells() + "\r\n", EightyCellsDrawn(), 7, 0, 16},
  };
}

TEST_F(ReaderPage, LineRules) {
  for (const LineCase& c : LineCases()) {
    SCOPED_TRACE(c.name);
    std::fill(picture.begin(), picture.end(), 0);
    SetText(c.text);
    m.reader = ReaderState{};
    RenderPage(m);
    EXPECT_EQ(m.reader.end_of_text, 1);
    EXPECT_EQ(m.reader.colour, c.colour_after);
    EXPECT_EQ(m.reader.double_height, c.double_height_after);
    EXPECT_EQ(m.reader.y, c.y_after);
    std::set<uint32_t> covered;
    for (const Cell& cell : c.cells) {
      EXPECT_TRUE(
          CellShows(bench.pc, cell.top, cell.column, cell.glyph, cell.colour, cell.double_height));
      const int lines = cell.double_height ? 32 : 16;
      for (int line = cell.top; line < cell.top + lines; ++line) {
        covered.insert(80 * line + cell.column);
      }
    }
    for (uint32_t offset = 0; offset < kTextAreaEnd; ++offset) {
      if (covered.count(offset) == 0) {
        ASSERT_TRUE(Blank(bench.pc, offset, offset + 1));
      }
    }
  }
}

TEST_F(ReaderPage, The81stCellGoesOnOnePixelLineLower) {
  SetText(EightyCells() + "Z");
  RenderPage(m);
  for (int row = 0; row < 16; ++row) {
    EXPECT_EQ(BitsOfColour(bench.pc, 80 * (row + 1), 7), ProbeGlyphRow('Z', row)) << row;
  }
  EXPECT_TRUE(CellShows(bench.pc, 0, 79, LetterOfCell(79), 7));
}

TEST_F(ReaderPage, NothingIsWrittenPastTheScreen) {
  std::string text;
  for (int line = 0; line < 26; ++line) text += "\r\n";
  text += std::string(5000, 'W');
  SetText(text);
  RenderPage(m);
  // The screen's last byte is 80 x 416 + 80 x row + cell: cell 4959's row 2 reaches it last.
  EXPECT_EQ(BitsOfColour(bench.pc, kScreenEnd - 1, 7), ProbeGlyphRow('W', 2));
  for (int plane = 0; plane < 4; ++plane) {
    for (uint32_t offset = kScreenEnd; offset < 65536; ++offset) {
      ASSERT_EQ(bench.pc.vga().PlaneByte(plane, static_cast<uint16_t>(offset)), 0) << offset;
    }
  }
}

TEST_F(ReaderPage, DoubleHeightOnTheLastLineStopsAboveTheBar) {
  for (uint32_t offset = kTextAreaEnd; offset < kScreenEnd; ++offset) {
    WritePlanarPixels(m, static_cast<uint16_t>(offset), 0xFF, 5);
  }
  std::string text;
  for (int line = 0; line < 26; ++line) text += "\r\n";
  SetText(text + "|AB|");
  RenderPage(m);
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(BitsOfColour(bench.pc, 80 * (416 + 2 * row + 1) + 1, 7), ProbeGlyphRow('B', row));
  }
  for (uint32_t offset = kTextAreaEnd; offset < kScreenEnd; ++offset) {
    ASSERT_EQ(BitsOfColour(bench.pc, offset, 5), 0xFF) << offset;
  }
}

std::string Lines(int count, char glyph) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(1, glyph) + "\r\n";
  return text;
}

TEST_F(ReaderPage, OnePageTextDoesNotPage) {
  SetText("AB\r\nC");
  RenderPage(m);
  PutMarker();
  NextPage(m);
  PreviousPage(m);
  EXPECT_TRUE(MarkerThere());
  EXPECT_EQ(m.reader.page_start, 0);
  EXPECT_EQ(m.reader.history_top, 0);
}

TEST_F(ReaderPage, TextEndingWithAFullPageHasOneBlankPageMore) {
  SetText(Lines(27, 'X'));
  RenderPage(m);
  EXPECT_EQ(m.reader.end_of_text, 0);
  EXPECT_EQ(m.reader.next_page_start, 81);
  NextPage(m);
  EXPECT_EQ(m.reader.page_start, 81);
  EXPECT_EQ(m.reader.end_of_text, 1);
  EXPECT_TRUE(Blank(bench.pc, 0, kTextAreaEnd));
  PutMarker();
  NextPage(m);
  EXPECT_TRUE(MarkerThere());
  EXPECT_EQ(m.reader.history_top, 1);
}

TEST_F(ReaderPage, ForwardToTheEndAndBackToTheFirstPage) {
  SetText(Lines(27, 'A') + Lines(27, 'B') + Lines(6, 'C'));
  RenderPage(m);
  NextPage(m);
  NextPage(m);
  EXPECT_EQ(m.reader.page_start, 162);
  EXPECT_EQ(m.reader.end_of_text, 1);
  EXPECT_EQ(m.reader.history_top, 2);
  EXPECT_EQ(HistoryEntry(1), 81);
  EXPECT_EQ(HistoryEntry(2), 162);
  EXPECT_TRUE(CellShows(bench.pc, 5 * 16, 0, 'C', 7));
  EXPECT_TRUE(Blank(bench.pc, 80 * 16 * 6, kTextAreaEnd));
  NextPage(m);
  EXPECT_EQ(m.reader.history_top, 2);

  PreviousPage(m);
  EXPECT_EQ(m.reader.page_start, 81);
  EXPECT_EQ(m.reader.end_of_text, 0);
  EXPECT_TRUE(CellShows(bench.pc, 26 * 16, 0, 'B', 7));
  PreviousPage(m);
  EXPECT_EQ(m.reader.page_start, 0);
  EXPECT_EQ(m.reader.history_top, 0);
  EXPECT_TRUE(CellShows(bench.pc, 0, 0, 'A', 7));
  EXPECT_TRUE(CellShows(bench.pc, 26 * 16, 0, 'A', 7));
  PutMarker();
  PreviousPage(m);
  EXPECT_TRUE(MarkerThere());
}

TEST_F(ReaderPage, PagingBackKeepsTheStateTheLastPageLeft) {
  SetText("A\r\n" + std::string(50, '\r') + "|B\r\nC@E");
  RenderPage(m);
  EXPECT_TRUE(CellShows(bench.pc, 0, 0, 'A', 7));
  NextPage(m);
  EXPECT_TRUE(CellShows(bench.pc, 0, 0, 'C', 7, true));
  PreviousPage(m);
  EXPECT_TRUE(CellShows(bench.pc, 0, 0, 'A', 4, true));
  EXPECT_EQ(m.reader.double_height, 0);
}

// Texts whose zero lies past the buffer's end, or is passed over by their last byte: the text
// ends with the buffer, on the first page (it used to wrap to the front and never end).
TEST_F(ReaderPage, TheBufferEndEndsATextThatPassesItsZero) {
  struct Case {
    const char* name;
    std::string last_bytes;  // the end of a text of the largest size, 65,535 bytes
    bool fills_buffer;       // no zero even in the buffer's last byte
    uint8_t colour_after;
  };
  const Case cases[] = {
      {"\"@\" takes the zero behind the text as its letter", "@", false,
       static_cast<uint8_t>(0 - 'A')},
      {"a CR as the last byte passes over the zero", "\r", false, 7},
      {"an LF as the last byte passes over the zero", "\n", false, 7},
      {"no zero anywhere, \"@\" in the last byte", "@", true, 7},
      {"no zero anywhere, a CR in the last byte", "\r", true, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t size = c.fills_buffer ? picture.size() : 65535;
    // One line, then height switches (which draw nothing) up to the last byte.
    std::fill(picture.begin(), picture.end(), 0);
    std::fill(picture.begin(), picture.begin() + size, '|');
    SetText("N\r\n");
    std::copy(c.last_bytes.begin(), c.last_bytes.end(), picture.begin() + size - 1);
    m.reader = ReaderState{};
    RenderPage(m);
    EXPECT_EQ(m.reader.end_of_text, 1);
    EXPECT_EQ(m.reader.colour, c.colour_after);
    EXPECT_TRUE(CellShows(bench.pc, 0, 0, 'N', 7));
    PutMarker();
    NextPage(m);
    EXPECT_TRUE(MarkerThere());
    EXPECT_EQ(m.reader.history_top, 0);
  }
}

// A text of full lines with no zero in the whole buffer: paging forward ends at the buffer's
// end, inside a line that has no line end, with the page starts rising; paging back returns to
// the first page.
TEST_F(ReaderPage, PagingThroughATextThatFillsTheBuffer) {
  constexpr size_t kLineBytes = 80;  // 78 cells and CR LF
  constexpr size_t kPageBytes = 27 * kLineBytes;
  constexpr int kPages = 65536 / kPageBytes + 1;
  constexpr int kLastPageLines = 65536 % kPageBytes / kLineBytes + 1;  // the last one unended
  std::string full;
  while (full.size() < 65536) full += std::string(kLineBytes - 2, 'N') + "\r\n";
  full.resize(65536);
  SetText(full);
  RenderPage(m);
  for (int page = 1; page < kPages; ++page) {
    ASSERT_EQ(m.reader.end_of_text, 0) << page;
    NextPage(m);
    ASSERT_GT(m.reader.page_start, HistoryEntry(page - 1)) << page;
  }
  EXPECT_EQ(m.reader.end_of_text, 1);
  EXPECT_EQ(m.reader.history_top, kPages - 1);
  EXPECT_TRUE(CellShows(bench.pc, (kLastPageLines - 1) * 16, 0, 'N', 7));
  EXPECT_TRUE(Blank(bench.pc, 80 * 16 * kLastPageLines, kTextAreaEnd));
  for (int page = 1; page < kPages; ++page) PreviousPage(m);
  EXPECT_EQ(m.reader.page_start, 0);
  EXPECT_TRUE(CellShows(bench.pc, 26 * 16, 0, 'N', 7));
}

}  // namespace
}  // namespace pelko::test
