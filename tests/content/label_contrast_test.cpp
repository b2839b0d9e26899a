// Every title and label that the menu tree draws reads well on its picture: at least 95% of
// the pixels inside its box have a contrast of 4.5:1 or more with the text colour (relative
// luminance as WCAG defines it, of the colours the VGA shows).
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "present/menu.h"
#include "present/menu_tree.h"
#include "tests/content/demo_issue.h"

namespace pelko::test {
namespace {

constexpr double kLeastContrast = 4.5;
constexpr double kLeastShareReadable = 0.95;

struct TextOnPicture {
  std::string what;
  int picture;
  uint8_t colour;
  int left, top, right, bottom;  // the box that DrawLabel leaves, edges included
};

// The texts of the packed tree: colour, picture, title x, y and text, then the items
// (x, y, text, action, argument) up to the end mark.
std::vector<TextOnPicture> TextsOfTheTree() {
  const std::span<const uint8_t> block = MenuTreeBlock();
  size_t at = 0;
  auto byte = [&] { return block[at++]; };
  auto word = [&] {
    const int value = block[at] | block[at + 1] << 8;
    at += 2;
    return value;
  };
  auto text = [&] {
    std::string bytes;
    while (block[at] != 0) bytes.push_back(static_cast<char>(block[at++]));
    ++at;
    return bytes;
  };
  std::vector<TextOnPicture> texts;
  auto add = [&](const std::string& label, int picture, uint8_t colour, int x, int y) {
    const int n = static_cast<int>(label.size());
    texts.push_back({label, picture, colour, x - 2, y - 2, x + 8 * n, y + 16});
  };
  while (at < block.size()) {
    const uint8_t colour = byte();
    const int picture = word(), title_x = word(), title_y = word();
    const std::string title = text();
    if (!title.empty()) add(title, picture, colour, title_x, title_y);
    while (word() != kMenuEndMark) {
      at -= 2;
      const int x = word(), y = word();
      add(text(), picture, colour, x, y);
      byte();
      word();
    }
  }
  return texts;
}

double Linear(uint8_t stored) {
  const int level = stored >> 2;  // what the DAC keeps
  const double c = ((level << 2) | (level >> 4)) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const issue::Rgb& colour) {
  return 0.2126 * Linear(colour.r) + 0.7152 * Linear(colour.g) + 0.0722 * Linear(colour.b);
}

double Contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double ShareReadable(const issue::Picture& picture, const TextOnPicture& text) {
  const double ink = Luminance(picture.palette[text.colour]);
  int readable = 0, total = 0;
  for (int y = text.top; y <= text.bottom; ++y) {
    for (int x = text.left; x <= text.right; ++x) {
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
  EXPECT_EQ(texts.front().left, 6);
  EXPECT_EQ(texts.front().right, 8 + 8 * 28);
}

TEST(MenuPictures, EveryTitleAndLabelReadsWell) {
  for (const TextOnPicture& text : TextsOfTheTree()) {
    const issue::Picture picture = DemoPicture(text.picture);
    ASSERT_EQ(picture.pixels.size(), 320u * 200u);
    EXPECT_GE(ShareReadable(picture, text), kLeastShareReadable)
        << "\"" << text.what << "\" on picture " << text.picture;
  }
}

TEST(MenuPictures, ContrastMeasureSeparatesWhiteOnGreyFromWhiteOnBlack) {
  issue::Picture picture{320, 200, {}, std::vector<uint8_t>(320 * 200, 0)};
  for (int c = 0; c < 16; ++c) picture.palette[c] = issue::TextColours()[c];
  const TextOnPicture label{"ab", 0, 15, 10, 10, 26, 28};
  EXPECT_EQ(ShareReadable(picture, label), 1.0);
  std::fill(picture.pixels.begin(), picture.pixels.end(), 7);  // light grey: 2.3:1 with white
  EXPECT_EQ(ShareReadable(picture, label), 0.0);
  picture.pixels[20 * 320 + 15] = 0;
  EXPECT_NEAR(ShareReadable(picture, label), 1.0 / (17 * 19), 1e-12);
}

}  // namespace
}  // namespace pelko::test
