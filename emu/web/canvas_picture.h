// The page's canvas, its backing store as large as its box in device pixels: each changed
// frame is scaled to it by the scaler the window uses, and only the rows that changed are
// handed to the page. One for the whole page: the last screen of a run stays, and follows the
// canvas's size, after the run has ended.
#pragma once

#include <cstdint>
#include <vector>

#include "emu/backend/display_layout.h"
#include "emu/backend/picture_scaler.h"
#include "emu/frame.h"

namespace pelko::emu {

// The mouse arrow as the page reports it (driver units), for the page's own tests.
struct PageArrow {
  bool shown = false;
  int x = 0;
  int y = 0;
};

class CanvasPicture {
 public:
  // The frame to show next: render into it, then call Show.
  Frame& frame() { return frame_; }
  void Show(const PageArrow& arrow);

  // The canvas's backing store changed size (the page cleared it): the frame is shown again.
  void Resize(int width, int height);
  void SetFit(PictureFit fit);

  // A point in the canvas's box of box_width x box_height CSS pixels in mouse driver units,
  // outside the picture clamped to its edge.
  DriverPoint MapPointer(int x, int y, int box_width, int box_height, int x_max, int y_max) const;

 private:
  void Redraw();

  Frame frame_;
  PageArrow arrow_;
  PictureScaler scaler_;
  PictureFit fit_ = PictureFit::kLargest;
  int width_ = 0;
  int height_ = 0;
  PictureArea area_;
  std::vector<uint32_t> pixels_;  // the backing store, R, G, B, A bytes a pixel
  bool fresh_ = true;             // the page's canvas holds nothing of ours
};

// The page's one canvas.
CanvasPicture& PageCanvas();

}  // namespace pelko::emu
