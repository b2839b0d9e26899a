// Presenting on the CPU into the window surface.
#include "emu/window/surface_presenter.h"

#include "emu/window/window_capture.h"

namespace pelko::emu {

namespace {

constexpr int kBytesPerPixel = 4;

// Holds a surface's lock where SDL asks for one.
class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) {
    locked_ = SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) == 0;
  }
  ~SurfaceLock() {
    if (locked_) SDL_UnlockSurface(surface_);
  }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

 private:
  SDL_Surface* surface_;
  bool locked_ = false;
};

}  // namespace

SurfacePresenter::SurfacePresenter(SDL_Window* window, PictureFit fit)
    : window_(window), fit_(fit) {
  // Otherwise SDL backs the window's surface with a renderer of its own, which may load the
  // very OpenGL driver that the CPU path is there to avoid.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// A frame that did not change is shown again as it was scaled, unless the window's size
// changed; of a changed one only the rows that changed are scaled, and shown again unless
// the whole window must be.
void SurfacePresenter::Present(const Frame& frame, bool changed, bool exposed) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;  // no surface while the window cannot show one
  const bool fresh = !HoldsLatestDraw(surface);
  const RowSpan rows = changed || fresh ? Draw(frame, surface, fresh) : RowSpan{};
  if (fresh || exposed) {
    SDL_UpdateWindowSurface(window_);
  } else if (!rows.empty()) {
    const SDL_Rect changed_rows{area_.x, area_.y + rows.first, area_.width,
                                rows.last - rows.first + 1};
    SDL_UpdateWindowSurfaceRects(window_, &changed_rows, 1);
  }
}

void SurfacePresenter::OutputSize(int& width, int& height) const {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  width = surface != nullptr ? surface->w : 0;
  height = surface != nullptr ? surface->h : 0;
}

bool SurfacePresenter::HoldsLatestDraw(const SDL_Surface* surface) const {
  return surface == drawn_into_ && surface->w == drawn_width_ && surface->h == drawn_height_;
}

RowSpan SurfacePresenter::Draw(const Frame& frame, SDL_Surface* surface, bool fresh) {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  if (fresh) {
    drawn_into_ = surface;
    drawn_width_ = surface->w;
    drawn_height_ = surface->h;
    area_ = FitPictureArea(surface->w, surface->h, fit_);
    SDL_FillRect(surface, nullptr, black);
  }
  const RowSpan all_rows{0, area_.height - 1};
  if (frame.pixels.empty() || all_rows.empty() || area_.width <= 0) {
    const SDL_Rect picture{area_.x, area_.y, area_.width, area_.height};
    SDL_FillRect(surface, &picture, black);
    return all_rows;
  }
  SurfaceLock lock(surface);
  auto* picture = static_cast<uint8_t*>(surface->pixels) + area_.y * surface->pitch +
                  area_.x * surface->format->BytesPerPixel;
  if (surface->format->format == SDL_PIXELFORMAT_XRGB8888) {
    return scaler_.Scale(frame, area_.width, area_.height, reinterpret_cast<uint32_t*>(picture),
                         surface->pitch / kBytesPerPixel, /*out_holds_previous=*/!fresh);
  }
  // Any other pixel format: scaled into a picture of our own, then converted.
  const size_t staging_size = static_cast<size_t>(area_.width) * area_.height;
  const bool staged_before = !fresh && staging_.size() == staging_size;
  staging_.resize(staging_size);
  const RowSpan rows =
      scaler_.Scale(frame, area_.width, area_.height, staging_.data(), area_.width, staged_before);
  if (rows.empty()) return rows;
  const int staging_pitch = area_.width * kBytesPerPixel;
  SDL_ConvertPixels(area_.width, rows.last - rows.first + 1, SDL_PIXELFORMAT_XRGB8888,
                    staging_.data() + static_cast<size_t>(rows.first) * area_.width, staging_pitch,
                    surface->format->format, picture + rows.first * surface->pitch, surface->pitch);
  return rows;
}

bool SurfacePresenter::WriteCapture(const Frame& frame, const std::filesystem::path& path,
                                    std::string& error) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    error = std::string("cannot read the window back: ") + SDL_GetError();
    return false;
  }
  if (!HoldsLatestDraw(surface)) Draw(frame, surface, /*fresh=*/true);
  return WriteSurfaceCapture(surface, path, error);
}

}  // namespace pelko::emu
