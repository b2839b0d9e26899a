// Renderer choice. Without a GPU, SDL's default OpenGL path runs on Mesa's llvmpipe (and
// Direct3D under Wine on OpenGL, or on Windows' own WARP) and costs several times the CPU and
// memory of scaling on the CPU ourselves, so the accelerated renderer is kept only where it runs
// on real hardware. How each system probes for that is in renderer_probe_*.cpp.
#include "emu/window/renderer_choice.h"

#include <cstring>

#include "emu/window/renderer_probe.h"

namespace pelko::emu {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetGlString = const unsigned char* (*)(unsigned);

bool IsOpenGlRenderer(const char* name) {
  return std::strncmp(name, "opengl", 6) == 0;
}

// Whether the renderer runs on the CPU: SDL's software renderer, OpenGL on llvmpipe, or a
// Direct3D device on a software adapter.
bool RunsOnCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  return IsOpenGlRenderer(info.name) ? CurrentOpenGlRunsOnCpu() : Direct3DRunsOnCpu(renderer);
}

const char* ChosenRenderDriver() {
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return chosen != nullptr ? chosen : "";
}

}  // namespace

bool CurrentOpenGlRunsOnCpu() {
  auto get_string = reinterpret_cast<GetGlString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return false;
  const auto* name = get_string(kGlRenderer);
  return name != nullptr && IsSoftwareRasteriser(reinterpret_cast<const char*>(name));
}

bool ProbeHardwareRenderer() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  if (probe == nullptr) return false;
  SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED);
  const bool hardware = renderer != nullptr && !RunsOnCpu(renderer);
  if (renderer != nullptr) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(probe);
  return hardware;
}

RendererSupport ProbeWithSdlStarted() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || VideoDriverShowsNothing())
    return RendererSupport::kNoDisplay;
  // The user's SDL_RENDER_DRIVER is the user's choice: no renderer is asked about then.
  return *ChosenRenderDriver() == '\0' && ProbeHardwareRenderer() ? RendererSupport::kHardware
                                                                  : RendererSupport::kSoftwareOnly;
}

bool IsSoftwareRasteriser(const char* gl_renderer) {
  // Mesa's, and Windows' own OpenGL 1.1 ("GDI Generic").
  static const char* const kCpuRasterisers[] = {"llvmpipe", "softpipe", "Software Rasterizer",
                                                "swrast",   "SWR",      "GDI Generic"};
  for (const char* name : kCpuRasterisers) {
    if (std::strstr(gl_renderer, name) != nullptr) return true;
  }
  return false;
}

RendererSupport ProbeInThisProcess() {
  const RendererSupport verdict = ProbeWithSdlStarted();
  SDL_Quit();
  return verdict;
}

RendererSupport ProbeRendererSupport() {
  // With a renderer the user chose no OpenGL driver is loaded, so SDL is asked right here. A
  // child forked from a process with other threads (a test's) may wait for ever on a lock that
  // one of them held: only the driver that never unloads is worth that.
  return *ChosenRenderDriver() == '\0' ? ProbeOnThisSystem() : ProbeInThisProcess();
}

bool VideoDriverShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return chosen == nullptr || std::strstr(chosen, driver) == nullptr;
}

bool PresentsOnCpu(bool hardware) {
  const char* chosen = ChosenRenderDriver();
  if (std::strcmp(chosen, kSoftwareDriver) == 0) return true;
  return *chosen == '\0' && !hardware;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool hardware) {
  if (*ChosenRenderDriver() != '\0') return SDL_CreateRenderer(window, -1, 0);
  return hardware ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
}

}  // namespace pelko::emu
