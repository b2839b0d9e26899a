// Quantising with libimagequant, the palette put in an order that every system gives. For a
// picture source the text colours go in as fixed colours, and the palette is then reordered so
// that they stand at entries 0-15, where the menus draw text and frames.
#include "tools/issue/sources/quantise.h"

#include <libimagequant.h>

#include <array>
#include <memory>
#include <string>

#include "tools/issue/sources/files.h"
#include "tools/issue/sources/palette_order.h"

namespace pelko::issue {
namespace {

struct LiqDeleter {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
  void operator()(liq_image* p) const { liq_image_destroy(p); }
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// The quantiser's palette, and the pixels with it, in the order of first use. libimagequant
// leaves equally popular colours in whatever order the C library's qsort gives.
std::vector<Rgb> InFirstUseOrder(const liq_palette& found, std::vector<uint8_t>& pixels) {
  std::vector<uint32_t> keys;
  for (unsigned i = 0; i < found.count; ++i) {
    const liq_color& c = found.entries[i];
    keys.push_back(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
  }
  const PaletteOrder order = FirstUseOrder(pixels, keys);
  std::vector<Rgb> ordered(found.count);  // unused entries black, as black as on any system
  for (unsigned i = 0; i < found.count; ++i) {
    const liq_color& c = found.entries[i];
    if (order.place[i] < order.used) ordered[order.place[i]] = {c.r, c.g, c.b};
  }
  for (uint8_t& pixel : pixels) pixel = order.place[pixel];
  return ordered;
}

// Where each quantiser entry goes: a text colour to its own entry, any other to the next free one.
std::array<uint8_t, kColourCount> Reorder(const std::vector<Rgb>& found, Palette& palette) {
  std::array<uint8_t, kColourCount> place{};
  for (int t = 0; t < kTextColourCount; ++t) palette[t] = TextColours()[t];
  int next = kTextColourCount;
  for (size_t i = 0; i < found.size(); ++i) {
    const Rgb& c = found[i];
    int text = -1;
    for (int t = 0; t < kTextColourCount && text < 0; ++t) {
      if (TextColours()[t] == c) text = t;
    }
    if (text >= 0 || next == static_cast<int>(kColourCount)) {
      if (text < 0) text = 0;  // cannot happen: 16 fixed colours leave room for all the rest
      place[i] = static_cast<uint8_t>(text);
      continue;
    }
    palette[next] = c;
    place[i] = static_cast<uint8_t>(next++);
  }
  return place;
}

}  // namespace

Quantised QuantiseRgba(std::span<const uint8_t> rgba, int width, int height,
                       const QuantiserSettings& settings) {
  std::unique_ptr<liq_attr, LiqDeleter> attr(liq_attr_create());
  liq_set_max_colors(attr.get(), settings.colours);
  if (settings.speed) liq_set_speed(attr.get(), *settings.speed);
  std::unique_ptr<liq_image, LiqDeleter> image(
      liq_image_create_rgba(attr.get(), rgba.data(), width, height, 0));
  if (!image) throw IssueError("the quantiser refused the picture");
  for (const Rgb& c : settings.fixed_colours) {
    liq_image_add_fixed_color(image.get(), {c.r, c.g, c.b, 255});
  }
  liq_result* raw_result = nullptr;
  if (liq_image_quantize(image.get(), attr.get(), &raw_result) != LIQ_OK) {
    throw IssueError("the quantiser could not reduce the picture to " +
                     std::to_string(settings.colours) + " colours");
  }
  std::unique_ptr<liq_result, LiqDeleter> result(raw_result);
  if (settings.dithering) liq_set_dithering_level(result.get(), *settings.dithering);
  Quantised out{std::vector<uint8_t>(size_t(width) * height), {}};
  liq_write_remapped_image(result.get(), image.get(), out.indices.data(), out.indices.size());
  out.palette = InFirstUseOrder(*liq_get_palette(result.get()), out.indices);
  return out;
}

Picture QuantiseWithTextColours(std::span<const uint8_t> rgba, int width, int height) {
  QuantiserSettings settings;
  settings.fixed_colours = TextColours();
  const Quantised quantised = QuantiseRgba(rgba, width, height, settings);
  Picture picture{width, height, {}, quantised.indices};
  const std::array<uint8_t, kColourCount> place = Reorder(quantised.palette, picture.palette);
  for (uint8_t& pixel : picture.pixels) pixel = place[pixel];
  return picture;
}

}  // namespace pelko::issue
