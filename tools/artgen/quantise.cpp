// Quantisation through libimagequant, with every colour snapped to a DAC level so that the
// PNG shows exactly what the VGA will, and the palette in an order that every system gives.
#include "tools/artgen/quantise.h"

#include <libimagequant.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "tools/issue/palette_order.h"

namespace pelko::artgen {
namespace {

constexpr int kPictureColours = kPaletteSize - kStandardColours;
constexpr float kDitherLevel = 0.6f;

std::vector<uint8_t> ToRgba(const Canvas& canvas) {
  std::vector<uint8_t> rgba;
  rgba.reserve(canvas.width() * canvas.height() * 4);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const Rgb& c = canvas.at(x, y);
      for (float v : {c.r, c.g, c.b}) rgba.push_back(SnapToDacLevel(v));
      rgba.push_back(255);
    }
  }
  return rgba;
}

}  // namespace

IndexedImage Quantise(const Canvas& canvas) {
  std::vector<uint8_t> rgba = ToRgba(canvas);
  std::unique_ptr<liq_attr, void (*)(liq_attr*)> attr(liq_attr_create(), &liq_attr_destroy);
  liq_set_max_colors(attr.get(), kPictureColours);
  liq_set_speed(attr.get(), 1);
  std::unique_ptr<liq_image, void (*)(liq_image*)> image(
      liq_image_create_rgba(attr.get(), rgba.data(), canvas.width(), canvas.height(), 0),
      &liq_image_destroy);
  liq_result* raw_result = nullptr;
  if (liq_image_quantize(image.get(), attr.get(), &raw_result) != LIQ_OK) {
    throw std::runtime_error("libimagequant could not reduce a picture");
  }
  std::unique_ptr<liq_result, void (*)(liq_result*)> result(raw_result, &liq_result_destroy);
  liq_set_dithering_level(result.get(), kDitherLevel);

  IndexedImage out;
  out.width = canvas.width();
  out.height = canvas.height();
  out.pixels.resize(out.width * out.height);
  liq_write_remapped_image(result.get(), image.get(), out.pixels.data(), out.pixels.size());
  const liq_palette* palette = liq_get_palette(result.get());
  std::vector<Colour8> found;
  std::vector<uint32_t> keys;
  for (unsigned i = 0; i < palette->count; ++i) {
    const liq_color& c = palette->entries[i];
    found.push_back(
        {SnapToDacLevel(c.r / 255.0f), SnapToDacLevel(c.g / 255.0f), SnapToDacLevel(c.b / 255.0f)});
    keys.push_back(uint32_t{found.back().r} << 16 | uint32_t{found.back().g} << 8 | found.back().b);
  }
  const issue::PaletteOrder order = issue::FirstUseOrder(out.pixels, keys);
  for (int i = 0; i < kStandardColours; ++i) out.palette[i] = StandardTextColours()[i];
  for (size_t i = 0; i < found.size(); ++i) {
    if (order.place[i] < order.used) out.palette[kStandardColours + order.place[i]] = found[i];
  }
  for (uint8_t& pixel : out.pixels) {
    pixel = static_cast<uint8_t>(order.place[pixel] + kStandardColours);
  }
  return out;
}

}  // namespace pelko::artgen
