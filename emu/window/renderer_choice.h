// Picks how the window draws: a GPU's renderer where there is one, the CPU path (our own
// scaling into the window surface) where OpenGL would only run on a software rasteriser.
#pragma once

#include <SDL.h>

namespace pelko::emu {

enum class RendererSupport {
  kHardware,      // an accelerated renderer on real hardware
  kSoftwareOnly,  // draw on the CPU (also when SDL_RENDER_DRIVER is set)
  kNoDisplay,     // SDL only found a video driver that shows nothing
};

// What the display offers (the renderer is not asked about when SDL_RENDER_DRIVER is set).
// Call before SDL_Init: the answer comes from a separate process where the platform allows.
RendererSupport ProbeRendererSupport();

// Whether SDL, once started, has fallen back to a video driver that shows no window
// (offscreen, dummy) without the user asking for it by SDL_VIDEODRIVER.
bool VideoDriverShowsNothing();

// SDL_RENDER_DRIVER "software" asks for the CPU path.
inline constexpr const char* kSoftwareDriver = "software";

// Whether the window draws on the CPU rather than with a renderer; hardware: whether the probe
// found kHardware. Any other SDL_RENDER_DRIVER (the user's own choice) asks for a renderer.
bool PresentsOnCpu(bool hardware);

// A renderer for window where the CPU path is not chosen, or nullptr (SDL_GetError set when
// creating it failed; the window then draws on the CPU).
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool hardware);

// Whether an OpenGL implementation's renderer string names a rasteriser on the CPU.
bool IsSoftwareRasteriser(const char* gl_renderer);

}  // namespace pelko::emu
