// Renderer choice. Without a GPU, SDL's default OpenGL path runs on Mesa's llvmpipe and
// costs far more CPU and memory than SDL's own software renderer for the same picture, so
// the accelerated renderer is probed in a hidden window first and kept only on real hardware.
#include "emu/window/renderer_choice.h"

#include <cstring>

namespace pelko::emu {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetGlString = const unsigned char* (*)(unsigned);

bool IsOpenGlRenderer(const char* name) {
  return std::strncmp(name, "opengl", 6) == 0;
}

// Whether the renderer runs on the CPU: SDL's software renderer, or OpenGL on llvmpipe.
bool RunsOnCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (!IsOpenGlRenderer(info.name)) return false;
  auto get_string = reinterpret_cast<GetGlString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return false;
  const auto* name = get_string(kGlRenderer);
  return name != nullptr && IsSoftwareRasteriser(reinterpret_cast<const char*>(name));
}

// Tried in a hidden window of its own, so that a rejected OpenGL library is unloaded
// again with that window and the real window never carries it.
bool HasHardwareRenderer() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  if (probe == nullptr) return false;
  SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED);
  const bool hardware = renderer != nullptr && !RunsOnCpu(renderer);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(probe);
  return hardware;
}

}  // namespace

bool IsSoftwareRasteriser(const char* gl_renderer) {
  static const char* const kCpuRasterisers[] = {"llvmpipe", "softpipe", "Software Rasterizer",
                                                "swrast", "SWR"};
  for (const char* name : kCpuRasterisers) {
    if (std::strstr(gl_renderer, name) != nullptr) return true;
  }
  return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (chosen != nullptr && *chosen != '\0') return SDL_CreateRenderer(window, -1, 0);
  if (HasHardwareRenderer()) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer != nullptr) return renderer;
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace pelko::emu
