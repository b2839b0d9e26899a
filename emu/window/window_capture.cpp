// Reads the renderer's output back into a frame and saves it as a PNG.
#include "emu/window/window_capture.h"

#include "emu/frame.h"
#include "emu/png/frame_png.h"

namespace pelko::emu {

bool WriteRendererCapture(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  Frame frame;
  frame.Resize(width, height);
  // RGB888 is a 32-bit 0x00RRGGBB pixel, as a frame keeps them.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, frame.pixels.data(),
                           width * static_cast<int>(sizeof(uint32_t))) != 0) {
    error = std::string("cannot read the window back: ") + SDL_GetError();
    return false;
  }
  if (!WritePng(path, frame)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace pelko::emu
