// Reading pictures from PNG into the issue's TGA entries.
#include "tools/issue/sources/picture_source.h"

#include "tools/issue/sources/files.h"
#include "tools/issue/sources/png_files.h"
#include "tools/issue/sources/quantise.h"
#include "tools/issue/sources/tga.h"

namespace pelko::issue {
namespace {

Picture FromIndexed(const PngImage& image) {
  Picture picture{image.width, image.height, {}, image.pixels};
  std::copy(image.palette.begin(), image.palette.end(), picture.palette.begin());
  return picture;
}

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

}  // namespace

std::vector<uint8_t> PictureFromPng(std::span<const uint8_t> png, const std::string& name) {
  const PngImage image = DecodePng(png, name, {kPictureWidth, kPictureHeight, "a picture"});
  if (image.indexed) return MakeTga(FromIndexed(image));
  return MakeTga(QuantiseWithTextColours(image.pixels, image.width, image.height));
}

std::vector<uint8_t> ButtonBarFromPng(std::span<const uint8_t> png, const std::string& name) {
  const PngImage image = DecodePng(png, name, {kBarWidth, kBarHeight, "the button bar"});
  if (image.indexed) {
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
  for (size_t at = 0; at < image.pixels.size(); at += 4) {
    bar.pixels.push_back(NearestTextColour(&image.pixels[at]));
  }
  return MakeTga(bar);
}

}  // namespace pelko::issue
