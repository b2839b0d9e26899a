// Scaling into the canvas's pixels, then the rows written put into the canvas.
#include "emu/web/canvas_picture.h"

#include <algorithm>

#include "emu/web/page_calls.h"

namespace pelko::emu {
namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;  // R, G, B 0 and A 255 as little-endian bytes

// 0x00RRGGBB words, as the scaler writes them, to the canvas's R, G, B, A bytes.
void ToCanvasOrder(uint32_t* pixels, int count) {
  constexpr int kRedShift = 16;
  constexpr uint32_t kGreen = 0x0000FF00;
  constexpr uint32_t kChannel = 0xFF;
  for (int i = 0; i < count; ++i) {
    const uint32_t pixel = pixels[i];
    pixels[i] = kOpaqueBlack | (pixel & kGreen) | ((pixel >> kRedShift) & kChannel) |
                ((pixel & kChannel) << kRedShift);
  }
}

}  // namespace

CanvasPicture& PageCanvas() {
  static CanvasPicture canvas;
  return canvas;
}

void CanvasPicture::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  fresh_ = true;
  Redraw();
}

void CanvasPicture::SetFit(PictureFit fit) {
  if (fit == fit_) return;
  fit_ = fit;
  fresh_ = true;
  Redraw();
}

void CanvasPicture::Show(const PageArrow& arrow) {
  arrow_ = arrow;
  Redraw();
}

// The box's CSS pixels are taken to the backing store's device pixels, where the picture's
// area is known exactly.
DriverPoint CanvasPicture::MapPointer(int x, int y, int box_width, int box_height, int x_max,
                                      int y_max) const {
  if (width_ == 0 || height_ == 0 || box_width <= 0 || box_height <= 0) {
    return MapPointerToDriver(x, y, {0, 0, box_width, box_height}, x_max, y_max);
  }
  const auto to_device = [](int css, int device_extent, int css_extent) {
    return static_cast<int>(static_cast<long long>(css) * device_extent / css_extent);
  };
  return MapPointerToDriver(to_device(x, width_, box_width), to_device(y, height_, box_height),
                            FitPictureArea(width_, height_, fit_), x_max, y_max);
}

// The scaler writes only the rows that show changed source rows, straight into the backing
// store, each row whole; those rows are then turned into the canvas's byte order (the scaler
// never reads back a row it did not write in the same call) and handed to the page. A row it
// wrote is told from one it left by its alpha: the scaler writes none, the canvas order 255.
void CanvasPicture::Redraw() {
  if (frame_.pixels.empty() || width_ == 0 || height_ == 0) return;
  if (fresh_) {
    area_ = FitPictureArea(width_, height_, fit_);
    pixels_.assign(static_cast<size_t>(width_) * height_, kOpaqueBlack);
  }
  uint32_t* picture = pixels_.data() + static_cast<size_t>(area_.y) * width_ + area_.x;
  const RowSpan rows = scaler_.Scale(frame_, area_.width, area_.height, picture, width_,
                                     /*out_holds_previous=*/!fresh_);
  for (int y = rows.first; y <= rows.last; ++y) {
    uint32_t* row = picture + static_cast<size_t>(y) * width_;
    if ((row[0] & kOpaqueBlack) == 0) ToCanvasOrder(row, area_.width);
  }
  const int first = fresh_ ? 0 : area_.y + rows.first;
  const int count = fresh_ ? height_ : rows.last - rows.first + 1;
  fresh_ = false;
  pelko_show_rows(reinterpret_cast<const uint8_t*>(pixels_.data()), width_, height_, first,
                  std::max(count, 0), frame_.width, frame_.height, arrow_.shown, arrow_.x,
                  arrow_.y);
}

}  // namespace pelko::emu
