// The reader's button bar, 640x48 in the 16 text colours: raised buttons for page back (an up
// arrow), page forward (a down arrow) and exit (an X), and the title panel between them.
#include <algorithm>
#include <string>

#include "tools/artgen/pictures.h"

namespace pelko::artgen {
namespace {

// The text colours that the bar uses.
constexpr uint8_t kBlack = 0, kBlue = 1, kCyan = 3, kRed = 4, kLightGrey = 7, kDarkGrey = 8,
                  kLightBlue = 9, kLightRed = 12, kYellow = 14, kWhite = 15;

constexpr int kButtonTop = 3, kButtonBottom = 46;

struct Span {
  int left, right;  // columns, edges included
};
constexpr Span kPageBack = {1, 68}, kPageForward = {70, 137}, kTitlePanel = {139, 569},
               kExit = {571, 638};

class Bar {
 public:
  Bar() {
    image_.width = issue::kBarWidth;
    image_.height = issue::kBarHeight;
    image_.pixels.assign(issue::kBarWidth * issue::kBarHeight, kBlack);
    std::copy(issue::TextColours().begin(), issue::TextColours().end(), image_.palette.begin());
  }
  void Put(int x, int y, uint8_t colour) { image_.pixels[y * issue::kBarWidth + x] = colour; }
  void Fill(Span span, int top, int bottom, uint8_t colour) {
    for (int y = top; y <= bottom; ++y) {
      for (int x = span.left; x <= span.right; ++x) Put(x, y, colour);
    }
  }
  issue::Picture& image() { return image_; }

 private:
  issue::Picture image_;
};

// A raised face: light edges top and left, dark edges bottom and right, two pixels each.
void DrawRaisedPanel(Bar& bar, Span span, uint8_t face) {
  bar.Fill(span, kButtonTop, kButtonBottom, face);
  for (int i = 0; i < 2; ++i) {
    bar.Fill({span.left, span.right - i}, kButtonTop + i, kButtonTop + i, kWhite);
    bar.Fill({span.left + i, span.left + i}, kButtonTop, kButtonBottom - i, kWhite);
    bar.Fill({span.left + i + 1, span.right}, kButtonBottom - i, kButtonBottom - i, kDarkGrey);
    bar.Fill({span.right - i, span.right - i}, kButtonTop + i + 1, kButtonBottom, kDarkGrey);
  }
}

// An arrow pointing up or down: a triangle head and a stem, with a dark outline below it.
void DrawArrow(Bar& bar, Span span, bool up, uint8_t colour) {
  const int cx = (span.left + span.right) / 2, top = 10, bottom = 39;
  for (int pass = 0; pass < 2; ++pass) {
    const int shift = pass == 0 ? 1 : 0;
    const uint8_t ink = pass == 0 ? kBlack : colour;
    for (int row = 0; row <= bottom - top; ++row) {
      const int y = up ? top + row : bottom - row;
      const int half = row < 14 ? row + 1 : 5;  // head, then stem
      for (int x = cx - half; x <= cx + half; ++x) bar.Put(x + shift, y + shift, ink);
    }
  }
}

void DrawCross(Bar& bar, Span span, uint8_t colour) {
  const int cx = (span.left + span.right) / 2, cy = (kButtonTop + kButtonBottom) / 2;
  for (int pass = 0; pass < 2; ++pass) {
    const int shift = pass == 0 ? 1 : 0;
    for (int d = -13; d <= 13; ++d) {
      for (int w = -2; w <= 2; ++w) {
        bar.Put(cx + d + w + shift, cy + d + shift, pass == 0 ? kBlack : colour);
        bar.Put(cx - d + w + shift, cy + d + shift, pass == 0 ? kBlack : colour);
      }
    }
  }
}

// Glyphs of the font, each pixel drawn as a block of scale x scale pixels.
void DrawText(Bar& bar, const Font& font, const std::string& codes, int x, int y, uint8_t colour,
              int scale = 1) {
  for (size_t cell = 0; cell < codes.size(); ++cell) {
    for (int row = 0; row < kGlyphHeight * scale; ++row) {
      for (int column = 0; column < kGlyphWidth * scale; ++column) {
        if (font.Ink(static_cast<uint8_t>(codes[cell]), column / scale, row / scale)) {
          bar.Put(x + int(cell) * kGlyphWidth * scale + column, y + row, colour);
        }
      }
    }
  }
}

void DrawTitlePanel(Bar& bar, const Font& font, const ArtWords& words) {
  DrawRaisedPanel(bar, kTitlePanel, kBlue);
  const std::string title = EncodeIssueText(U"PELKO"), slogan = EncodeIssueText(words.slogan);
  const std::string season = EncodeIssueText(words.bar_season);
  DrawText(bar, font, title, kTitlePanel.left + 14 + 2, 9 + 2, kBlack, 2);
  DrawText(bar, font, title, kTitlePanel.left + 14, 9, kYellow, 2);
  DrawText(bar, font, slogan, kTitlePanel.left + 112, 10, kWhite);
  DrawText(bar, font, season, kTitlePanel.right - 12 - 8 * int(season.size()), 26, kLightBlue);
  DrawText(bar, font, EncodeIssueText(words.bar_help), kTitlePanel.left + 112, 26, kCyan);
}

}  // namespace

issue::Picture ButtonBar(const Font& font, const ArtWords& words) {
  Bar bar;
  DrawRaisedPanel(bar, kPageBack, kLightGrey);
  DrawArrow(bar, kPageBack, /*up=*/true, kYellow);
  DrawRaisedPanel(bar, kPageForward, kLightGrey);
  DrawArrow(bar, kPageForward, /*up=*/false, kYellow);
  DrawTitlePanel(bar, font, words);
  DrawRaisedPanel(bar, kExit, kRed);
  DrawCross(bar, kExit, kLightRed);
  return bar.image();
}

}  // namespace pelko::artgen
