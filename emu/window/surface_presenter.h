// The window's CPU path: each changed frame is scaled once, in our own code, straight into
// the window's surface at the output's size, which SDL then shows without scaling again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "emu/backend/display_layout.h"
#include "emu/backend/picture_scaler.h"
#include "emu/window/window_presenter.h"

namespace pelko::emu {

class SurfacePresenter : public WindowPresenter {
 public:
  explicit SurfacePresenter(SDL_Window* window, PictureFit fit = PictureFit::kLargest);

  void Present(const Frame& frame, bool changed, bool exposed) override;
  bool WriteCapture(const Frame& frame, const std::filesystem::path& path,
                    std::string& error) override;
  void OutputSize(int& width, int& height) const override;

  // Scales frame into surface (the window's, or any other), black around the picture area.
  // fresh: the surface is new to the presenter, so the bars and every row are drawn; otherwise
  // only the rows that changed since the previous Draw. Returns the rows of the picture area
  // written. Shared with the benchmark.
  RowSpan Draw(const Frame& frame, SDL_Surface* surface, bool fresh);
  const PictureArea& area() const { return area_; }

 private:
  // Whether surface is the one of the latest Draw, at the same size (SDL makes a new one
  // when the window's size changes).
  bool HoldsLatestDraw(const SDL_Surface* surface) const;

  SDL_Window* window_;
  PictureScaler scaler_;
  SDL_Surface* drawn_into_ = nullptr;  // the surface of the latest Draw, while SDL keeps it
  int drawn_width_ = 0;
  int drawn_height_ = 0;
  PictureFit fit_;
  PictureArea area_;
  std::vector<uint32_t> staging_;  // the picture, for surfaces of another pixel format
};

}  // namespace pelko::emu
