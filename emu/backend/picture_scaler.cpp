// The CPU scaling of the window and the page: per-axis taps computed once a size, then each
// output row either copied from the row above, scaled across from one source row, or blended
// from two.
#include "emu/backend/picture_scaler.h"

#include <algorithm>
#include <cstring>

#include "emu/backend/display_layout.h"

namespace pelko::emu {

namespace {

// The linear filter's sample positions are 16.16 fixed point; its weights keep 7 bits.
constexpr int kFixedShift = 16;
constexpr int64_t kFixedOne = int64_t{1} << kFixedShift;
constexpr int kWeightBits = 7;
constexpr uint32_t kRedBlue = 0x00FF00FF;
constexpr uint32_t kGreen = 0x0000FF00;

// (a * (128 - weight) + b * weight) / 128 per channel, rounded down; red and blue share one
// multiplication, their sums staying below 16 bits.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  // The two weights add up to 128, so blending two equal colours gives that colour back unchanged.
  const uint32_t keep = kBlendWeightOne - weight;
  const uint32_t red_blue = (((a & kRedBlue) * keep + (b & kRedBlue) * weight) >> kWeightBits);
  const uint32_t green = (((a & kGreen) * keep + (b & kGreen) * weight) >> kWeightBits);
  // The shift drops red's fraction bits below bit 16, towards blue, and the masks cut them off.
  // 255 and 0 at weight 64 sum to 16320, which gives 127.
  return (red_blue & kRedBlue) | (green & kGreen);
}

constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr int kWideRedShift = 32;
constexpr uint32_t kChannel = 0xFF;

// Red moves up to bit 32 while blue stays at bit 0, which leaves room for two weightings in a row:
// 255 * 128 * 128 is 4177920, within 22 bits, so blue never carries into red.
RowMix Spread(uint32_t pixel) {
  return {(static_cast<uint64_t>((pixel >> kRedShift) & kChannel) << kWideRedShift) |
              (pixel & kChannel),
          (pixel >> kGreenShift) & kChannel};
}

uint32_t Gather(uint64_t red_blue, uint32_t green) {
  return static_cast<uint32_t>(((red_blue >> kWideRedShift) & kChannel) << kRedShift) |
         ((green & kChannel) << kGreenShift) | static_cast<uint32_t>(red_blue & kChannel);
}

}  // namespace

// Walks the output pixels along the enlarged axis and divides each position by the factor to get
// back to a source pixel. 320 to 800 gives factor 3, step 78643 and first 6554: output 2 lies at
// 163840, which is 2.5 enlarged pixels, halfway between source pixels 0 and 1, so its weight is
// 64. Outputs 0 and 1 take source pixel 0 alone.
std::vector<ScaleTap> ScaleAxis(int source_size, int output_size) {
  std::vector<ScaleTap> taps(std::max(output_size, 0));
  if (source_size <= 0 || output_size <= 0) return taps;
  const int factor = EnlargementFactor(source_size, output_size);
  const int enlarged = source_size * factor;
  // The filter's step, and its first sample: the centre of output pixel 0, less half a pixel.
  const int64_t step = (enlarged * kFixedOne) / output_size;
  // Rounded to the nearest 1/65536. At equal sizes it is 0, so each tap hits its own pixel with
  // weight 0, which ScaleRow's plain copy relies on.
  const int64_t first = ((step * (kFixedOne / 2) + kFixedOne / 2) >> kFixedShift) - kFixedOne / 2;
  for (int i = 0; i < output_size; ++i) {
    const int64_t position = first + i * step;
    ScaleTap& tap = taps[i];
    if (position < 0) continue;  // before the first pixel's centre: that pixel alone
    const int64_t enlarged_index = position >> kFixedShift;
    // The last enlarged pixel has no neighbour after it and is taken alone; so wherever a weight
    // is set, `first + 1` is still inside the source.
    if (enlarged_index > enlarged - 2) {  // past the last pixel's centre
      tap.first = static_cast<uint16_t>(source_size - 1);
      continue;
    }
    tap.first = static_cast<uint16_t>(enlarged_index / factor);
    // Between two enlarged pixels of the same source pixel the filter would blend a colour with
    // itself, so only a step into the next source pixel needs a weight.
    const bool boundary = (enlarged_index + 1) / factor != tap.first;
    if (boundary) {
      tap.weight =
          static_cast<uint8_t>((position >> (kFixedShift - kWeightBits)) & (kBlendWeightOne - 1));
    }
  }
  return taps;
}

bool PictureScaler::Fit(int source_width, int source_height, int output_width, int output_height) {
  if (source_width == source_width_ && source_height == source_height_ &&
      static_cast<int>(columns_.size()) == output_width &&
      static_cast<int>(rows_.size()) == output_height) {
    return true;
  }
  source_width_ = source_width;
  source_height_ = source_height;
  columns_ = ScaleAxis(source_width, output_width);
  rows_ = ScaleAxis(source_height, output_height);
  mix_.assign(source_width, {});
  blended_row_.assign(source_width, 0);
  columns_blend_ = std::any_of(columns_.begin(), columns_.end(),
                               [](const ScaleTap& tap) { return tap.weight != 0; });
  // An empty copy matches no frame's size, so FindChangedRows marks every row and stores the frame
  // whole.
  previous_.clear();
  return false;
}

void PictureScaler::FindChangedRows(const Frame& frame, bool all) {
  if (all || previous_.size() != frame.pixels.size()) {
    previous_ = frame.pixels;
    // Assigning a smaller frame keeps the old capacity; this asks for the excess to be given back.
    previous_.shrink_to_fit();
    changed_rows_.assign(frame.height, true);
    return;
  }
  changed_rows_.assign(frame.height, false);
  const size_t row_bytes = static_cast<size_t>(frame.width) * sizeof(uint32_t);
  for (int y = 0; y < frame.height; ++y) {
    const size_t offset = static_cast<size_t>(y) * frame.width;
    if (std::memcmp(&previous_[offset], &frame.pixels[offset], row_bytes) == 0) continue;
    std::memcpy(&previous_[offset], &frame.pixels[offset], row_bytes);
    changed_rows_[y] = true;
  }
}

bool PictureScaler::RowChanged(const ScaleTap& row) const {
  // The next row is looked up only with a weight: a tap without one may be the last source row,
  // after which changed_rows_ has no entry.
  return changed_rows_[row.first] || (row.weight != 0 && changed_rows_[row.first + 1]);
}

RowSpan PictureScaler::Scale(const Frame& frame, int output_width, int output_height, uint32_t* out,
                             int pitch, bool out_holds_previous) {
  const bool same_sizes = Fit(frame.width, frame.height, output_width, output_height);
  // The kept source follows every call, whichever buffer it wrote to. A caller that alternates two
  // buffers must therefore pass false, or rows that changed one call earlier would stay old.
  FindChangedRows(frame, !(same_sizes && out_holds_previous));
  // Starts empty. If only rows 5 and 20 are rewritten the span is 5 to 20, though the rows between
  // were left alone.
  RowSpan written{output_height, -1};
  const size_t row_bytes = static_cast<size_t>(output_width) * sizeof(uint32_t);
  const uint32_t* copied_row = nullptr;
  int copied_source = -1;  // the source row that copied_row shows alone
  for (int y = 0; y < output_height; ++y) {
    uint32_t* row = out + static_cast<ptrdiff_t>(y) * pitch;
    const ScaleTap tap = rows_[y];
    const bool rewrite = RowChanged(tap);
    if (rewrite) {
      written.first = std::min(written.first, y);
      written.last = y;
    }
    const uint32_t* upper = frame.pixels.data() + static_cast<size_t>(tap.first) * frame.width;
    if (tap.weight != 0) {
      if (rewrite) BlendRows(tap, upper, upper + frame.width, row);
      copied_source = -1;
      continue;
    }
    // From 200 rows to 600, each source row is scaled across once and then copied twice.
    if (rewrite && tap.first == copied_source) {
      std::memcpy(row, copied_row, row_bytes);
    } else if (rewrite) {
      ScaleRow(upper, row);
    }
    // Noted even when the row was not rewritten, since it then already shows its source row's
    // present colours.
    copied_row = row;
    copied_source = tap.first;
  }
  return written;
}

void PictureScaler::ScaleRow(const uint32_t* source, uint32_t* out) const {
  const size_t width = columns_.size();
  if (static_cast<int>(width) == source_width_) {  // each column its own source pixel
    std::memcpy(out, source, width * sizeof(uint32_t));
    return;
  }
  if (!columns_blend_) {
    for (size_t x = 0; x < width; ++x) out[x] = source[columns_[x].first];
    return;
  }
  for (size_t x = 0; x < width; ++x) {
    const ScaleTap tap = columns_[x];
    const uint32_t pixel = source[tap.first];
    out[x] = tap.weight == 0 ? pixel : Blend(pixel, source[tap.first + 1], tap.weight);
  }
}

void PictureScaler::BlendRows(const ScaleTap& row, const uint32_t* upper, const uint32_t* lower,
                              uint32_t* out) {
  if (!columns_blend_) {  // blended once at the source's width, then spread across
    for (int x = 0; x < source_width_; ++x) blended_row_[x] = Blend(upper[x], lower[x], row.weight);
    ScaleRow(blended_row_.data(), out);
    return;
  }
  const uint32_t lower_weight = row.weight;
  const uint32_t upper_weight = kBlendWeightOne - lower_weight;
  for (int x = 0; x < source_width_; ++x) {
    const RowMix a = Spread(upper[x]);
    const RowMix b = Spread(lower[x]);
    mix_[x] = {a.red_blue * upper_weight + b.red_blue * lower_weight,
               a.green * upper_weight + b.green * lower_weight};
  }
  const size_t width = columns_.size();
  for (size_t x = 0; x < width; ++x) {
    const ScaleTap tap = columns_[x];
    const RowMix& left = mix_[tap.first];
    if (tap.weight == 0) {
      // Only the rows were weighted here, so one division by 128 is due; where the columns blend
      // too, it is 128 * 128.
      out[x] = Gather(left.red_blue >> kWeightBits, left.green >> kWeightBits);
      continue;
    }
    const RowMix& right = mix_[tap.first + 1];
    const uint32_t right_weight = tap.weight;
    const uint32_t left_weight = kBlendWeightOne - right_weight;
    // With all weights 64, blue 1 above 2 on the left and 0 above 1 on the right sum to 16384 and
    // give 1; rounding each column first would give 0.
    out[x] =
        Gather((left.red_blue * left_weight + right.red_blue * right_weight) >> (2 * kWeightBits),
               (left.green * left_weight + right.green * right_weight) >> (2 * kWeightBits));
  }
}

}  // namespace pelko::emu
