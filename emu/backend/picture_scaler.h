// Scales a frame of the emulated display into a picture area (the window's, the page's canvas)
// on the CPU, crisp: output pixels that fall inside one source pixel take its colour, and only
// those where a source pixel boundary falls between two output pixels blend the two neighbours.
#pragma once

#include <cstdint>
#include <vector>

#include "emu/frame.h"

namespace pelko::emu {

// Where one output row or column takes its colour from: source pixel `first`, or a blend of
// `first` and `first + 1` with `weight` 128ths of the second.
struct ScaleTap {
  uint16_t first = 0;
  uint8_t weight = 0;  // 0: the pixel `first` alone
};

inline constexpr int kBlendWeightOne = 128;

// The taps of one axis. The weights are those of the window's former two-step path, whose
// picture they keep pixel for pixel: a whole-factor nearest enlargement to at least the
// output size, then a linear filter down to it (sampled at output pixel centres, in 1/128ths).
std::vector<ScaleTap> ScaleAxis(int source_size, int output_size);

// The output rows first to last (inclusive) that a Scale wrote; empty when first > last.
struct RowSpan {
  int first = 0;
  int last = -1;
  bool empty() const { return first > last; }
};

// A pixel between two source rows, its sums kept unrounded until the columns are blended
// too, so that where both axes blend the four pixels are rounded once, as the linear filter
// does: red and blue in one 64-bit word (32 bits each), green alone.
struct RowMix {
  uint64_t red_blue = 0;
  uint32_t green = 0;
};

class PictureScaler {
 public:
  // Scales frame into the output_width x output_height pixels at out, pitch pixels a row
  // (0x00RRGGBB, like the frame). Where out still holds what the previous call wrote there
  // (out_holds_previous, same sizes), only the rows that show changed source rows are
  // written again: a blinking text cursor or a moving mouse arrow costs a few rows.
  RowSpan Scale(const Frame& frame, int output_width, int output_height, uint32_t* out, int pitch,
                bool out_holds_previous);

 private:
  // False when the sizes changed: the whole output must be written.
  bool Fit(int source_width, int source_height, int output_width, int output_height);
  void FindChangedRows(const Frame& frame, bool all);
  bool RowChanged(const ScaleTap& row) const;
  void ScaleRow(const uint32_t* source, uint32_t* out) const;
  void BlendRows(const ScaleTap& row, const uint32_t* upper, const uint32_t* lower, uint32_t* out);

  int source_width_ = 0;
  int source_height_ = 0;
  std::vector<ScaleTap> columns_;
  std::vector<ScaleTap> rows_;
  bool columns_blend_ = false;         // whether any output column blends two source columns
  std::vector<RowMix> mix_;            // two source rows blended, not yet rounded
  std::vector<uint32_t> blended_row_;  // two source rows blended, where no column blends
  std::vector<uint32_t> previous_;     // the source of the previous call
  std::vector<bool> changed_rows_;     // the source rows that differ from it
};

}  // namespace pelko::emu
