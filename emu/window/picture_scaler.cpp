// The window's CPU scaling: per-axis taps computed once a size, then each output row either
// copied from the row above, scaled across from one source row, or blended from two.
#include "emu/window/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace pelko::emu {

namespace {

// The linear filter's sample positions are 16.16 fixed point; its weights keep 7 bits.
constexpr int kFixedShift = 16;
constexpr int64_t kFixedOne = int64_t{1} << kFixedShift;
constexpr int kWeightBits = 7;
constexpr uint32_t kRedBlue = 0x00FF00FF;
constexpr uint32_t kGreen = 0x0000FF00;

int CeilDiv(int a, int b) {
  return (a + b - 1) / b;
}

// (a * (128 - weight) + b * weight) / 128 per channel, rounded down; red and blue share one
// multiplication, their sums staying below 16 bits.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t keep = kBlendWeightOne - weight;
  const uint32_t red_blue = (((a & kRedBlue) * keep + (b & kRedBlue) * weight) >> kWeightBits);
  const uint32_t green = (((a & kGreen) * keep + (b & kGreen) * weight) >> kWeightBits);
  return (red_blue & kRedBlue) | (green & kGreen);
}

// Where both axes blend, the four pixels are weighted together and rounded once, as the
// linear filter does.
uint32_t BlendFour(uint32_t upper_left, uint32_t upper_right, uint32_t lower_left,
                   uint32_t lower_right, uint32_t column_weight, uint32_t row_weight) {
  constexpr int kChannelShifts[] = {0, 8, 16};
  const uint32_t column_keep = kBlendWeightOne - column_weight;
  const uint32_t row_keep = kBlendWeightOne - row_weight;
  uint32_t result = 0;
  for (const int shift : kChannelShifts) {
    const auto channel = [shift](uint32_t pixel) { return (pixel >> shift) & 0xFF; };
    const uint32_t left = channel(upper_left) * row_keep + channel(lower_left) * row_weight;
    const uint32_t right = channel(upper_right) * row_keep + channel(lower_right) * row_weight;
    result |= ((left * column_keep + right * column_weight) >> (2 * kWeightBits)) << shift;
  }
  return result;
}

}  // namespace

std::vector<ScaleTap> ScaleAxis(int source_size, int output_size) {
  std::vector<ScaleTap> taps(std::max(output_size, 0));
  if (source_size <= 0 || output_size <= 0) return taps;
  const int factor = std::max(1, CeilDiv(output_size, source_size));
  const int enlarged = source_size * factor;
  // The filter's step, and its first sample: the centre of output pixel 0, less half a pixel.
  const int64_t step = (enlarged * kFixedOne) / output_size;
  const int64_t first = ((step * (kFixedOne / 2) + kFixedOne / 2) >> kFixedShift) - kFixedOne / 2;
  for (int i = 0; i < output_size; ++i) {
    const int64_t position = first + i * step;
    ScaleTap& tap = taps[i];
    if (position < 0) continue;  // before the first pixel's centre: that pixel alone
    const int64_t enlarged_index = position >> kFixedShift;
    if (enlarged_index > enlarged - 2) {  // past the last pixel's centre
      tap.first = static_cast<uint16_t>(source_size - 1);
      continue;
    }
    tap.first = static_cast<uint16_t>(enlarged_index / factor);
    const bool boundary = (enlarged_index + 1) / factor != tap.first;
    if (boundary) {
      tap.weight = static_cast<uint8_t>((position >> (kFixedShift - kWeightBits)) &
                                        (kBlendWeightOne - 1));
    }
  }
  return taps;
}

bool PictureScaler::Fit(int source_width, int source_height, int output_width,
                        int output_height) {
  if (source_width == source_width_ && source_height == source_height_ &&
      static_cast<int>(columns_.size()) == output_width &&
      static_cast<int>(rows_.size()) == output_height) {
    return true;
  }
  source_width_ = source_width;
  source_height_ = source_height;
  columns_ = ScaleAxis(source_width, output_width);
  rows_ = ScaleAxis(source_height, output_height);
  blended_columns_.clear();
  for (int x = 0; x < output_width; ++x) {
    if (columns_[x].weight != 0) blended_columns_.push_back(x);
  }
  upper_.assign(output_width, 0);
  lower_.assign(output_width, 0);
  previous_.clear();
  return false;
}

void PictureScaler::FindChangedRows(const Frame& frame, bool all) {
  if (all || previous_.size() != frame.pixels.size()) {
    previous_ = frame.pixels;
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
  return changed_rows_[row.first] || (row.weight != 0 && changed_rows_[row.first + 1]);
}

RowSpan PictureScaler::Scale(const Frame& frame, int output_width, int output_height,
                             uint32_t* out, int pitch, bool out_holds_previous) {
  const bool same_sizes = Fit(frame.width, frame.height, output_width, output_height);
  FindChangedRows(frame, !(same_sizes && out_holds_previous));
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
    if (rewrite && tap.first == copied_source) {
      std::memcpy(row, copied_row, row_bytes);
    } else if (rewrite) {
      ScaleRow(upper, row);
    }
    copied_row = row;
    copied_source = tap.first;
  }
  return written;
}

void PictureScaler::ScaleRow(const uint32_t* source, uint32_t* out) const {
  const size_t width = columns_.size();
  for (size_t x = 0; x < width; ++x) {
    const ScaleTap tap = columns_[x];
    const uint32_t pixel = source[tap.first];
    out[x] = tap.weight == 0 ? pixel : Blend(pixel, source[tap.first + 1], tap.weight);
  }
}

// A row between two source rows: each column blends the two rows scaled across, except where
// the columns blend too, which take all four source pixels at once.
void PictureScaler::BlendRows(const ScaleTap& row, const uint32_t* upper, const uint32_t* lower,
                              uint32_t* out) {
  ScaleRow(upper, upper_.data());
  ScaleRow(lower, lower_.data());
  const size_t width = columns_.size();
  for (size_t x = 0; x < width; ++x) out[x] = Blend(upper_[x], lower_[x], row.weight);
  for (const int x : blended_columns_) {
    const ScaleTap column = columns_[x];
    out[x] = BlendFour(upper[column.first], upper[column.first + 1], lower[column.first],
                       lower[column.first + 1], column.weight, row.weight);
  }
}

}  // namespace pelko::emu
