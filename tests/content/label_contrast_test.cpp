// Every title and label that the menu tree draws reads well on its picture: at least 95% of
// the pixels inside its box have a contrast of 4.5:1 or more with the text colour (relative
// luminance as WCAG defines it, of the colours the VGA shows).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/content/demo_issue.h"
#include "tests/content/tree_records.h"

namespace pelko::test {
namespace {

// Measures how readable the menu texts are on the pictures behind them. TextsOfTheTree flattens
// the menu records into texts with picture, colour and box; ShareReadable then compares the text
// colour with each pixel in the box through Luminance and Contrast. The last test checks the
// measure itself on a made-up picture.
constexpr double kLeastContrast = 4.5;
constexpr double kLeastShareReadable = 0.95;

struct TextOnPicture {
  std::string what;
  int picture;
  uint8_t colour;
  menutree::TextBox box;
};

std::vector<TextOnPicture> TextsOfTheTree() {
  std::vector<TextOnPicture> texts;
  for (const menutree::MenuRecord& menu : TreeMenus()) {
    if (!menu.title.empty()) {
      const menutree::TextBox box =
          menutree::BoxOfText(menu.title_x, menu.title_y, menu.title.size());
      texts.push_back({menu.title, menu.picture, menu.text_colour, box});
    }
    for (const menutree::ItemRecord& item : menu.items) {
      const menutree::TextBox box = menutree::BoxOfText(item.x, item.y, item.label.size());
      texts.push_back({item.label, menu.picture, menu.text_colour, box});
    }
  }
  return texts;
}

// Drops the two low bits and widens the 6-bit level back to 8 bits by repeating its top bits, so
// 255 stays 255 and 128 becomes level 32, then 130. The result is then converted from sRGB to
// linear light.
double Linear(uint8_t stored) {
  const int level = stored >> 2;  // what the DAC keeps
  const double c = ((level << 2) | (level >> 4)) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const issue::Rgb& colour) {
  return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

// Taking the larger luminance first makes the order of the arguments irrelevant; black and white
// give 1.05 / 0.05 = 21.
double Contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Both box edges are inclusive. The box must lie inside a picture 320 pixels wide and hold at
// least one pixel, or the indexing or the final division goes wrong.
double ShareReadable(const issue::Picture& picture, const TextOnPicture& text) {
  const double ink = Luminance(picture.palette[text.colour]);
  int readable = 0, total = 0;
  for (int y = text.box.top; y <= text.box.bottom; ++y) {
    for (int x = text.box.left; x <= text.box.right; ++x) {
      const double ground = Luminance(picture.palette[picture.pixels[y * 320 + x]]);
      readable += Contrast(ink, ground) >= kLeastContrast;
      ++total;
    }
  }
  return double(readable) / total;
}

TEST(MenuPictures, ReadsEveryTitleAndLabelOfTheTree) {
  const std::vector<TextOnPicture> texts = TextsOfTheTree();
  EXPECT_EQ(texts.size(), 6u + 62u);  // six titles (records 4 and 6 have none), 62 items
  EXPECT_EQ(texts.front().what, "PELKO lemez\xA3js\xA0g (-szer\x96s\x82g)");
  EXPECT_EQ(texts.front().box.left, 6);
  // The title is 28 bytes long, one byte per character even for the accented ones, so at 8 pixels
  // each the right edge is 8 + 224 = 232.
  EXPECT_EQ(texts.front().box.right, 8 + 8 * 28);
}

TEST(MenuPictures, EveryTitleAndLabelReadsWell) {
  for (const TextOnPicture& text : TextsOfTheTree()) {
    const issue::Picture picture = DemoPicture(text.picture);
    // DemoPicture returns an empty picture on failure, which ShareReadable would index out of
    // range.
    ASSERT_EQ(picture.pixels.size(), 320u * 200u);
    EXPECT_GE(ShareReadable(picture, text), kLeastShareReadable)
        << "\"" << text.what << "\" on picture " << text.picture;
  }
}

TEST(MenuPictures, ContrastMeasureSeparatesWhiteOnGreyFromWhiteOnBlack) {
  issue::Picture picture{320, 200, {}, std::vector<uint8_t>(320 * 200, 0)};
  for (int c = 0; c < 16; ++c) picture.palette[c] = issue::TextColours()[c];
  const TextOnPicture label{"ab", 0, 15, {10, 10, 26, 28}};
  EXPECT_EQ(ShareReadable(picture, label), 1.0);
  std::fill(picture.pixels.begin(), picture.pixels.end(), 7);  // light grey: 2.3:1 with white
  EXPECT_EQ(ShareReadable(picture, label), 0.0);
  // One black pixel inside the box of 17 by 19 makes exactly 1 of 323 pixels readable.
  picture.pixels[20 * 320 + 15] = 0;
  EXPECT_NEAR(ShareReadable(picture, label), 1.0 / (17 * 19), 1e-12);
}

}  // namespace
}  // namespace pelko::test
