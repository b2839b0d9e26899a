// The window's GPU path: the renderer's pre-scale and filter, also measured by the presenting
// benchmark.
#include "emu/window/frame_presenter.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "emu/window/window_capture.h"

namespace pelko::emu {

namespace {

// Enlarges each frame by whole factors before smoothing it, which keeps the blur near pixel edges.
// An upload fills the source texture and marks the enlarged copy stale; drawing then fits that
// copy to the current output, renders it again if stale and stretches it into the picture area.
// Presenting and capturing share this path. Anything that replaces the source's pixels or the
// enlarged texture must set the stale flag.
constexpr int kBytesPerPixel = 4;
// Used when the renderer does not say how large its textures may be.
constexpr int kFallbackMaxTextureSize = 4096;

SDL_Texture* CreateTexture(SDL_Renderer* renderer, int access, int width, int height,
                           SDL_ScaleMode scale_mode) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, access, width, height);
  if (texture == nullptr) {
    throw std::runtime_error(std::string("cannot create a texture: ") + SDL_GetError());
  }
  SDL_SetTextureScaleMode(texture, scale_mode);
  return texture;
}

int MaxTextureSize(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return kFallbackMaxTextureSize;
  const int size = std::min(info.max_texture_width, info.max_texture_height);
  return size > 0 ? size : kFallbackMaxTextureSize;
}

}  // namespace

FramePresenter::FramePresenter(SDL_Renderer* renderer, PictureFit fit)
    : renderer_(renderer), max_texture_size_(MaxTextureSize(renderer)), fit_(fit) {}

// The renderer is borrowed and must outlive this object, since SDL_DestroyRenderer frees its
// textures too.
FramePresenter::~FramePresenter() {
  if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
  if (source_ != nullptr) SDL_DestroyTexture(source_);
}

// The renderer draws the whole output every time, so an exposed window needs nothing more.
void FramePresenter::Present(const Frame& frame, bool changed, bool /*exposed*/) {
  // The first picture is uploaded even when reported unchanged, as there is nothing to draw yet;
  // an empty frame leaves the last picture in place.
  if ((changed || source_ == nullptr) && !frame.pixels.empty()) Upload(frame);
  Draw();
  SDL_RenderPresent(renderer_);
}

bool FramePresenter::WriteCapture(const Frame& frame, const std::filesystem::path& path,
                                  std::string& error) {
  // Once a picture has been uploaded, that one is captured and frame is ignored.
  if (source_ == nullptr && !frame.pixels.empty()) Upload(frame);
  Draw();
  return WriteRendererCapture(renderer_, path, error);
}

void FramePresenter::Upload(const Frame& frame) {
  FitSourceTexture(frame.width, frame.height);
  SDL_UpdateTexture(source_, nullptr, frame.pixels.data(), frame.width * kBytesPerPixel);
  prescaled_stale_ = true;
}

void FramePresenter::Draw() {
  int output_width = 0;
  int output_height = 0;
  SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
  area_ = FitPictureArea(output_width, output_height, fit_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  if (source_ == nullptr) return;
  FitPrescaledTexture(ChoosePrescale(source_width_, source_height_, area_, max_texture_size_));
  // Comes after the fit, which sets the stale flag when it makes a new texture.
  if (prescaled_stale_) RenderPrescaled();
  const SDL_Rect target{area_.x, area_.y, area_.width, area_.height};
  SDL_RenderCopy(renderer_, prescaled_, nullptr, &target);
}

void FramePresenter::FitSourceTexture(int width, int height) {
  if (source_ != nullptr && width == source_width_ && height == source_height_) return;
  if (source_ != nullptr) SDL_DestroyTexture(source_);
  source_ =
      CreateTexture(renderer_, SDL_TEXTUREACCESS_STREAMING, width, height, SDL_ScaleModeNearest);
  source_width_ = width;
  source_height_ = height;
  // Equal factors do not mean equal sizes: at 3 by 3, a 320x200 source needs 960x600 but a 640x200
  // one needs 1920x600. Zero factors force a new texture.
  prescale_ = {0, 0};  // the pre-scaled texture must follow the new size
}

void FramePresenter::FitPrescaledTexture(Prescale prescale) {
  if (prescaled_ != nullptr && prescale.x == prescale_.x && prescale.y == prescale_.y) return;
  if (prescaled_ != nullptr) SDL_DestroyTexture(prescaled_);
  prescaled_ = CreateTexture(renderer_, SDL_TEXTUREACCESS_TARGET, source_width_ * prescale.x,
                             source_height_ * prescale.y, SDL_ScaleModeLinear);
  prescale_ = prescale;
  prescaled_stale_ = true;
}

void FramePresenter::RenderPrescaled() {
  SDL_SetRenderTarget(renderer_, prescaled_);
  SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
  // Without this, Draw's final copy would go into the texture instead of the window.
  SDL_SetRenderTarget(renderer_, nullptr);
  prescaled_stale_ = false;
}

}  // namespace pelko::emu
