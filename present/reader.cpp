// The article reader: the opening on the 640x480x16 screen, the click loop over the ButtonBar,
// the drawing of a page from the ArticleText and paging through the PageHistory.
#include "present/reader.h"

#include <algorithm>

#include "context/magazine.h"
#include "display/palette.h"
#include "display/picture.h"
#include "display/vga_operations.h"
#include "emu/vga.h"
#include "input/mouse.h"
#include "issue_format/article_lines.h"
#include "issue_format/little_endian.h"
#include "present/describe.h"

namespace pelko {
namespace {

constexpr uint8_t kStartColour = 7;
constexpr uint8_t kColourBits = 0x0F;

constexpr uint16_t kTextLinePitch = kGlyphHeight;
constexpr uint32_t kTextAreaBytes = kReaderBytesPerLine * kTextAreaLines;     // 34,560
constexpr uint32_t kReaderScreenBytes = kReaderBytesPerLine * kReaderHeight;  // 38,400
constexpr int kButtonBarTop = kTextAreaLines;                                 // pixel line 432
constexpr int kPixelsPerByte = 8;
constexpr uint8_t kLeftmostPixel = 0x80;

// The PageHistory: 16-bit little-endian offsets from the start of the LoadBuffer. A page that
// is not the last takes at least 54 bytes of text (27 line ends) and the text ends with the
// PictureBuffer, so at most 1,214 entries are ever needed: far fewer than the buffer holds.
constexpr uint32_t kHistoryEntrySize = 2;

void WriteHistory(Magazine& m, uint16_t index, uint16_t offset) {
  PutWord(m.load_buffer, index * kHistoryEntrySize, offset);
}

// The ButtonBar's steps of ShowPicture: loaded, its colours converted, nothing drawn.
void LoadButtonBar(Magazine& m) {
  LoadEntry(m, kButtonBarEntry);
  std::copy_n(m.picture_buffer.begin() + kColourMapOffset, kPaletteBytes,
              m.palette.current.begin());
  ConvertPalette(m);
}

// Every pixel by itself, after a read of its byte that keeps its seven neighbours.
void DrawButtonBar(Magazine& m) {
  const uint8_t* pixels = m.picture_buffer.data() + kPicturePixelOffset;
  for (int row = 0; row < kButtonBarHeight; ++row) {
    for (int x = 0; x < kButtonBarWidth; ++x) {
      const auto offset =
          static_cast<uint16_t>((kButtonBarTop + row) * kReaderBytesPerLine + x / kPixelsPerByte);
      const auto mask = static_cast<uint8_t>(kLeftmostPixel >> (x % kPixelsPerByte));
      ReadScreenByte(m, offset);
      WritePlanarPixels(m, offset, mask, pixels[row * kButtonBarWidth + x] & kColourBits);
    }
  }
}

void LoadArticle(Magazine& m, EntryIndex entry) {
  std::fill(m.picture_buffer.begin(), m.picture_buffer.end(), 0);
  LoadEntry(m, entry);
}

// Sets all eight pixels of a screen byte: the set bits in the colour, the others in colour 0.
void WriteOpaqueByte(Magazine& m, uint16_t offset, uint8_t bits, uint8_t colour) {
  WritePlanarPixels(m, offset, bits, colour);
  WritePlanarPixels(m, offset, static_cast<uint8_t>(~bits), 0);
}

// Cell n of a line lands at byte 80 x ReaderY + n, so a line longer than the screen goes on
// one pixel line lower; nothing is written past the screen's last byte. A cell's rows stop at
// the text area's last line, which only a double-height cell on a page's last line would
// pass, so the ButtonBar below stays whole.
void DrawReaderGlyph(Magazine& m, uint8_t code) {
  const ReaderState& r = m.reader;
  const uint8_t* rows = m.draw.font.data() + code * kGlyphHeight;
  const int height = r.double_height != 0 ? 2 : 1;
  const uint8_t colour = r.colour & kColourBits;
  for (int row = 0; row < kGlyphHeight; ++row) {
    for (int copy = 0; copy < height; ++copy) {
      const uint32_t line = r.y + height * row + copy;
      const uint32_t offset = kReaderBytesPerLine * line + r.column;
      if (line >= static_cast<uint32_t>(kTextAreaLines) || offset >= kReaderScreenBytes) continue;
      WriteOpaqueByte(m, static_cast<uint16_t>(offset), rows[row], colour);
    }
  }
  m.reader.column = static_cast<uint16_t>(r.column + 1);
}

// The reader's pen follows the line: glyphs drawn in turn, a line end moves it down a line.
struct PageDrawing {
  Magazine& m;
  void Glyph(uint8_t code) { DrawReaderGlyph(m, code); }
  void SwitchHeight() { m.reader.double_height = static_cast<uint8_t>(1 - m.reader.double_height); }
  void SetColour(uint8_t colour) { m.reader.colour = colour; }
  void LineEnd() {
    m.reader.y = static_cast<uint16_t>(m.reader.y + kTextLinePitch);
    m.reader.column = 0;
  }
};

// Returns where the next line begins; the buffer's size when the text ran to its end.
uint32_t RenderLine(Magazine& m, uint32_t position) {
  PageDrawing drawing{m};
  const LineRead line = ReadArticleLine(m.picture_buffer, position, drawing);
  if (line.text_ended) m.reader.end_of_text = 1;
  return line.next;
}

void ClearTextArea(Magazine& m) {
  for (uint32_t offset = 0; offset < kTextAreaBytes; ++offset) {
    WritePlanarPixels(m, static_cast<uint16_t>(offset), 0xFF, 0);
  }
}

void Leave(Magazine& m) {
  FadeOut(m);
  SetVideoMode(m, emu::kMode320x200x256);
  ResetMouse(m);
  m.palette.upload_count = kFullUploadCount;
}

// Waits for clicks and pages until the user leaves by the exit button or the right button.
void ClickLoop(Magazine& m) {
  for (;;) {
    ShowCursor(m);
    WaitClick(m);
    HideCursor(m);
    if (m.mouse.right != 0) return;
    if (m.mouse.y < kClickBandTop) continue;
    const auto x = static_cast<uint16_t>(2 * m.mouse.x);
    if (x > kLastTitlePanelX) return;
    if (x > kLastPageForwardX) continue;
    const bool turned = x > kLastPageBackX ? NextPage(m) : PreviousPage(m);
    if (turned) DescribePage(m);
  }
}

}  // namespace

void ArticleReader(Magazine& m, EntryIndex entry) {
  m.reader.double_height = 0;
  m.reader.colour = kStartColour;
  m.reader.history_top = 0;
  m.palette.upload_count = kReaderUploadCount;
  BlackOut(m);
  LoadButtonBar(m);
  m.reader.page_start = 0;
  EnterReaderMode(m);
  BlackOut(m);  // the mode set loaded the default colours
  DrawButtonBar(m);
  LoadArticle(m, entry);
  RenderPage(m);
  FadeIn(m);
  // The fade-in ramp has used the LoadBuffer; the history starts behind it.
  WriteHistory(m, 0, 0);
  ResetMouse(m);
  DescribePage(m);
  ClickLoop(m);
  Leave(m);
}

void EnterReaderMode(Magazine& m) {
  SetVideoMode(m, emu::kMode640x480x16);
  SetAttributeIdentity(m);
}

void RenderPage(Magazine& m) {
  ClearTextArea(m);
  ReaderState& r = m.reader;
  r.end_of_text = 0;
  uint32_t position = r.page_start;
  r.column = 0;
  r.y = 0;
  for (int line = 0; line < kLinesPerPage; ++line) {
    position = RenderLine(m, position);
    if (r.end_of_text != 0) return;  // the text's last page: NextPageStart stays as it was
  }
  // Within the buffer: a line end that reaches the buffer's end has ended the text.
  r.next_page_start = static_cast<uint16_t>(position);
}

bool NextPage(Magazine& m) {
  ReaderState& r = m.reader;
  if (r.end_of_text != 0) return false;
  r.page_start = r.next_page_start;
  ++r.history_top;
  WriteHistory(m, r.history_top, r.page_start);
  RenderPage(m);
  return true;
}

bool PreviousPage(Magazine& m) {
  ReaderState& r = m.reader;
  if (r.history_top == 0) return false;
  --r.history_top;
  r.page_start = ReadHistory(m, r.history_top);
  RenderPage(m);
  return true;
}

uint16_t ReadHistory(const Magazine& m, uint16_t index) {
  return ReadWord(m.load_buffer, index * kHistoryEntrySize);
}

}  // namespace pelko
