// Finding the first letter of the title's lettering and drawing it at icon sizes.
#include "tools/icongen/icon_art.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pelko::icongen {
namespace {

// The lettering is the bright part of the title's upper half (the subtitle lies below it).
constexpr double kLetteringRows = 0.6;
constexpr int kBrightLuma = 96;
constexpr double kMargin = 0.12;        // of the letter's larger side, on each side
constexpr double kCornerRadius = 0.18;  // of the icon's side
constexpr int kSamples = 4;             // a pixel's colour and cover: the mean of 4x4 samples
constexpr int kOpaque = 255;

bool Bright(const RgbImage& image, int x, int y) {
  const uint8_t* p = &image.rgb[3 * (static_cast<size_t>(y) * image.width + x)];
  return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000 > kBrightLuma;
}

bool ColumnHasBright(const RgbImage& image, int x, int rows) {
  for (int y = 0; y < rows; ++y) {
    if (Bright(image, x, y)) return true;
  }
  return false;
}

// The channel at (x, y) of the picture, black outside the letter's columns.
double Channel(const RgbImage& image, const Square& square, int x, int y, int channel) {
  if (x < square.first_column || x >= square.end_column || y < 0 || y >= image.height) return 0;
  return image.rgb[3 * (static_cast<size_t>(y) * image.width + x) + channel];
}

// Bilinear between the four pixels around a point given in pixel units.
double Sample(const RgbImage& image, const Square& square, double x, double y, int channel) {
  const int x0 = static_cast<int>(std::floor(x - 0.5)), y0 = static_cast<int>(std::floor(y - 0.5));
  const double fx = x - 0.5 - x0, fy = y - 0.5 - y0;
  const double top = Channel(image, square, x0, y0, channel) * (1 - fx) +
                     Channel(image, square, x0 + 1, y0, channel) * fx;
  const double bottom = Channel(image, square, x0, y0 + 1, channel) * (1 - fx) +
                        Channel(image, square, x0 + 1, y0 + 1, channel) * fx;
  return top * (1 - fy) + bottom * fy;
}

// Whether a point of the icon, in units of its side, lies on the rounded tile.
bool OnTile(double u, double v) {
  const double r = kCornerRadius;
  const double dx = std::max({r - u, u - (1 - r), 0.0});
  const double dy = std::max({r - v, v - (1 - r), 0.0});
  return dx * dx + dy * dy <= r * r;
}

}  // namespace

Square FirstLetter(const RgbImage& title) {
  const int rows = static_cast<int>(title.height * kLetteringRows);
  int left = 0;
  while (left < title.width && !ColumnHasBright(title, left, rows)) ++left;
  if (left == title.width) throw std::runtime_error("the title picture has no lettering");
  int right = left;
  while (right < title.width && ColumnHasBright(title, right, rows)) ++right;
  int top = rows, bottom = 0;
  for (int y = 0; y < rows; ++y) {
    for (int x = left; x < right; ++x) {
      if (!Bright(title, x, y)) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  int next = right;
  while (next < title.width && !ColumnHasBright(title, next, rows)) ++next;
  const int half_gap = (next - right) / 2;
  const double letter = std::max(right - left, bottom - top);
  const double side = letter * (1 + 2 * kMargin);
  return {(left + right - side) / 2, (top + bottom - side) / 2, side, std::max(left - half_gap, 0),
          right + half_gap};
}

RgbaImage DrawIcon(const RgbImage& title, const Square& square, int size) {
  RgbaImage icon{size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double colour[3] = {0, 0, 0};
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double u = (x + (sx + 0.5) / kSamples) / size;
          const double v = (y + (sy + 0.5) / kSamples) / size;
          if (!OnTile(u, v)) continue;
          ++covered;
          for (int c = 0; c < 3; ++c) {
            colour[c] += Sample(title, square, square.left + u * square.side,
                                square.top + v * square.side, c);
          }
        }
      }
      uint8_t* out = &icon.rgba[4 * (static_cast<size_t>(y) * size + x)];
      for (int c = 0; c < 3; ++c) {
        out[c] = covered ? static_cast<uint8_t>(std::lround(colour[c] / covered)) : 0;
      }
      out[3] = static_cast<uint8_t>(covered * kOpaque / (kSamples * kSamples));
    }
  }
  return icon;
}

}  // namespace pelko::icongen
