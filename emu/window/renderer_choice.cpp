// Renderer choice. Without a GPU, SDL's default OpenGL path runs on Mesa's llvmpipe and
// costs several times the CPU and memory of scaling on the CPU ourselves, so the
// accelerated renderer is kept only where it runs on real hardware.
// Finding that out loads the OpenGL driver, which never unloads again (LLVM alone holds
// some 55 MB), so on POSIX systems a short-lived child process asks instead.
#include "emu/window/renderer_choice.h"

#include <cstring>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

const char* ChosenRenderDriver() {
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return chosen != nullptr ? chosen : "";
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

#if defined(__unix__)
// What the libraries say while they look for a display (Wayland's complaint that
// XDG_RUNTIME_DIR is not set, where there is none) is the probe's business, not the user's.
void SilenceStandardError() {
  const int null = open("/dev/null", O_WRONLY);
  if (null < 0) return;
  dup2(null, STDERR_FILENO);
  close(null);
}

// The probe in a child of its own, with SDL started there; the parent only reads the
// verdict from the exit status and starts SDL itself afterwards, unless there is no display.
// A child whose SDL finds no video driver at all has found no display either.
RendererSupport AskChildForRendererSupport() {
  const pid_t child = fork();
  if (child < 0) return RendererSupport::kSoftwareOnly;
  if (child == 0) {
    SilenceStandardError();
    RendererSupport verdict = RendererSupport::kNoDisplay;
    if (SDL_Init(SDL_INIT_VIDEO) == 0 && !VideoDriverShowsNothing()) {
      // The user's SDL_RENDER_DRIVER is the user's choice: no renderer is asked about then.
      verdict = *ChosenRenderDriver() == '\0' && ProbeHardwareRenderer()
                    ? RendererSupport::kHardware
                    : RendererSupport::kSoftwareOnly;
    }
    _exit(static_cast<int>(verdict));
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return RendererSupport::kSoftwareOnly;
  }
  const int verdict = WEXITSTATUS(status);
  if (verdict > static_cast<int>(RendererSupport::kNoDisplay))
    return RendererSupport::kSoftwareOnly;
  return static_cast<RendererSupport>(verdict);
}
#endif

}  // namespace

bool IsSoftwareRasteriser(const char* gl_renderer) {
  static const char* const kCpuRasterisers[] = {"llvmpipe", "softpipe", "Software Rasterizer",
                                                "swrast", "SWR"};
  for (const char* name : kCpuRasterisers) {
    if (std::strstr(gl_renderer, name) != nullptr) return true;
  }
  return false;
}

RendererSupport ProbeRendererSupport() {
#if defined(__unix__)
  return AskChildForRendererSupport();
#else
  if (*ChosenRenderDriver() != '\0') return RendererSupport::kSoftwareOnly;  // the user chose
  return ProbeHardwareRenderer() ? RendererSupport::kHardware : RendererSupport::kSoftwareOnly;
#endif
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
