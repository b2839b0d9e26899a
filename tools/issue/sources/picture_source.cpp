// Reading pictures from PNG into the issue's TGA entries.
#include "tools/issue/sources/picture_source.h"

#include <algorithm>
#include <array>
#include <optional>

#include "tools/issue/sources/files.h"
#include "tools/issue/sources/png_files.h"
#include "tools/issue/sources/quantise.h"
#include "tools/issue/sources/tga.h"

namespace pelko::issue {
namespace {

// Turns a decoded PNG of a fixed size into a TGA with at most 256 colours, changing as little as
// it can. Indexed pictures are kept as they are, or renumbered with exact colours, and are
// quantised only when the colours do not fit; true-colour pictures are always quantised. The
// button bar is limited to the text colours' indices, so its true-colour pixels are matched one by
// one.
Picture FromIndexed(const PngImage& image) {
  Picture picture{image.width, image.height, {}, image.pixels};
  std::copy(image.palette.begin(), image.palette.end(), picture.palette.begin());
  return picture;
}

// Smallest squared distance over red, green and blue; alpha is ignored. A tie keeps the lower
// index, so the result does not vary.
uint8_t NearestTextColour(const uint8_t* rgba) {
  uint8_t best = 0;
  int best_distance = INT32_MAX;
  for (int t = 0; t < kTextColourCount; ++t) {
    const Rgb& c = TextColours()[t];
    const int dr = c.r - rgba[0], dg = c.g - rgba[1], db = c.b - rgba[2];
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) best_distance = distance, best = static_cast<uint8_t>(t);
  }
  return best;
}

// Whether the palette holds the 16 text colours at entries 0-15 (as the DAC takes them, at six
// bits), where the menus draw titles, labels and frames.
bool HoldsTextColours(const std::vector<Rgb>& palette) {
  if (palette.size() < kTextColourCount) return false;
  // Dropping two bits lets nearly equal palettes match: 168 and 170 both give 42.
  const auto six_bits = [](const Rgb& c) {
    return Rgb{uint8_t(c.r >> 2), uint8_t(c.g >> 2), uint8_t(c.b >> 2)};
  };
  for (int t = 0; t < kTextColourCount; ++t) {
    if (six_bits(palette[t]) != six_bits(TextColours()[t])) return false;
  }
  return true;
}

// A paint program's palette in its own order, made the text colours at 0-15 and the colours the
// picture uses after them, every pixel its exact colour; nothing when they take more than 256.
std::optional<Picture> WithTextColoursFirst(const PngImage& image) {
  Picture picture{image.width, image.height, {}, image.pixels};
  std::copy(TextColours().begin(), TextColours().end(), picture.palette.begin());
  // Where each old index went, filled at its first use. Entries that no pixel uses therefore take
  // up no place.
  std::array<std::optional<uint8_t>, kColourCount> moved;
  size_t next = kTextColourCount;
  for (uint8_t& pixel : picture.pixels) {
    if (!moved[pixel]) {
      const Rgb colour = pixel < image.palette.size() ? image.palette[pixel] : Rgb{};
      // The match is exact at eight bits, unlike in HoldsTextColours, so that no pixel changes its
      // colour.
      const auto text = std::find(TextColours().begin(), TextColours().end(), colour);
      if (text != TextColours().end()) {
        // Tested before the full-palette case: a text colour needs no new place and still fits
        // when all 256 are taken.
        moved[pixel] = static_cast<uint8_t>(text - TextColours().begin());
      } else if (next == kColourCount) {
        // The 240 places after the text colours are used up. The half-renumbered copy is dropped;
        // the image itself is untouched, so the caller can still quantise from it.
        return std::nullopt;
      } else {
        picture.palette[next] = colour;
        moved[pixel] = static_cast<uint8_t>(next++);
      }
    }
    pixel = *moved[pixel];
  }
  return picture;
}

// Gives indexed pixels the four-byte form that the quantiser takes from true-colour images. Alpha
// is always opaque, and an index beyond the palette becomes black.
std::vector<uint8_t> Rgba(const PngImage& image) {
  std::vector<uint8_t> rgba;
  rgba.reserve(image.pixels.size() * 4);
  for (const uint8_t pixel : image.pixels) {
    const Rgb c = pixel < image.palette.size() ? image.palette[pixel] : Rgb{};
    rgba.insert(rgba.end(), {c.r, c.g, c.b, 255});
  }
  return rgba;
}

}  // namespace

std::vector<uint8_t> PictureFromPng(std::span<const uint8_t> png, const std::string& name) {
  const PngImage image = DecodePng(png, name, {kPictureWidth, kPictureHeight, "a picture"});
  // This test comes first because such a picture needs no renumbering: its indices and palette
  // pass through unchanged.
  if (image.indexed && HoldsTextColours(image.palette)) return MakeTga(FromIndexed(image));
  if (image.indexed) {
    if (const std::optional<Picture> moved = WithTextColoursFirst(image)) return MakeTga(*moved);
    return MakeTga(QuantiseWithTextColours(Rgba(image), image.width, image.height));
  }
  return MakeTga(QuantiseWithTextColours(image.pixels, image.width, image.height));
}

std::vector<uint8_t> ButtonBarFromPng(std::span<const uint8_t> png, const std::string& name) {
  const PngImage image = DecodePng(png, name, {kBarWidth, kBarHeight, "the button bar"});
  if (image.indexed) {
    // Checks the indices that pixels use, not the length of the palette: a PNG with 256 entries
    // passes if its pixels stay below 16.
    for (const uint8_t pixel : image.pixels) {
      if (pixel >= kTextColourCount) {
        throw IssueError(name + ": uses colour " + std::to_string(pixel) +
                         "; the button bar is drawn in colours 0-15");
      }
    }
    return MakeTga(FromIndexed(image));
  }
  Picture bar{image.width, image.height, {}, {}};
  std::copy(TextColours().begin(), TextColours().end(), bar.palette.begin());
  // Pixels are four bytes each here, so 640x48 gives 122,880 bytes and 30,720 indices.
  for (size_t at = 0; at < image.pixels.size(); at += 4) {
    bar.pixels.push_back(NearestTextColour(&image.pixels[at]));
  }
  return MakeTga(bar);
}

}  // namespace pelko::issue
