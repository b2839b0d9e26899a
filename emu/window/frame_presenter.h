// The window's GPU path: shows emulated display frames on an SDL renderer at 4:3, an integer
// nearest-neighbour pre-scale into a target texture, then linear filtering into the
// letterboxed picture area.
#pragma once

#include <SDL.h>

#include "emu/backend/display_layout.h"
#include "emu/frame.h"
#include "emu/window/window_presenter.h"

namespace pelko::emu {

// The GPU path (an SDL renderer); SurfacePresenter is the CPU path.
class FramePresenter : public WindowPresenter {
 public:
  explicit FramePresenter(SDL_Renderer* renderer, PictureFit fit = PictureFit::kLargest);
  ~FramePresenter() override;
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  void Present(const Frame& frame, bool changed, bool exposed) override;
  bool WriteCapture(const Frame& frame, const std::filesystem::path& path,
                    std::string& error) override;
  // Target textures are lost when the renderer resets them; the next Draw rebuilds.
  void OutputSize(int& width, int& height) const override {
    SDL_GetRendererOutputSize(renderer_, &width, &height);
  }
  void ForgetTextures() override { prescaled_stale_ = true; }

  // Takes a new picture; the next Draw shows it.
  void Upload(const Frame& frame);
  // Draws the latest picture into the whole output, black around the picture area. The
  // caller presents (SDL_RenderPresent).
  void Draw();
  // The picture area of the latest Draw, in output pixels.
  const PictureArea& area() const { return area_; }

 private:
  void FitSourceTexture(int width, int height);
  void FitPrescaledTexture(Prescale prescale);
  void RenderPrescaled();

  SDL_Renderer* renderer_;
  SDL_Texture* source_ = nullptr;     // the frame at its own resolution
  SDL_Texture* prescaled_ = nullptr;  // the frame enlarged by whole factors
  int source_width_ = 0;
  int source_height_ = 0;
  Prescale prescale_;
  bool prescaled_stale_ = true;
  int max_texture_size_ = 0;
  PictureFit fit_;
  PictureArea area_;
};

}  // namespace pelko::emu
