// Reads the renderer's output or the window surface back into a frame and saves it as a PNG.
#include "emu/window/window_capture.h"

#include "emu/frame.h"
#include "emu/png/frame_png.h"
#include "platform/utf8_path.h"

namespace pelko::emu {

namespace {

// RGB888 is a 32-bit 0x00RRGGBB pixel, as a frame keeps them.
constexpr int kFramePitch = static_cast<int>(sizeof(uint32_t));

bool WriteFrame(const std::filesystem::path& path, const Frame& frame, std::string& error) {
  if (!WritePng(path, frame)) {
    error = "cannot write " + platform::Utf8Text(path);
    return false;
  }
  return true;
}

}  // namespace

bool WriteRendererCapture(SDL_Renderer* renderer, const std::filesystem::path& path,
                          std::string& error) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  Frame frame;
  frame.Resize(width, height);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, frame.pixels.data(),
                           width * kFramePitch) != 0) {
    error = std::string("cannot read the window back: ") + SDL_GetError();
    return false;
  }
  return WriteFrame(path, frame, error);
}

bool WriteSurfaceCapture(SDL_Surface* surface, const std::filesystem::path& path,
                         std::string& error) {
  Frame frame;
  frame.Resize(surface->w, surface->h);
  if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                        surface->pitch, SDL_PIXELFORMAT_RGB888, frame.pixels.data(),
                        surface->w * kFramePitch) != 0) {
    error = std::string("cannot read the window back: ") + SDL_GetError();
    return false;
  }
  return WriteFrame(path, frame, error);
}

}  // namespace pelko::emu
