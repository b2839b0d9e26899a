// Picks the SDL renderer for the window: a GPU's renderer where there is one, SDL's
// software renderer where OpenGL would only run on a software rasteriser.
#pragma once

#include <SDL.h>

namespace pelko::emu {

enum class RendererSupport {
  kHardware,      // an accelerated renderer on real hardware
  kSoftwareOnly,  // draw with SDL's software renderer (also when SDL_RENDER_DRIVER is set)
  kNoDisplay,     // SDL only found a video driver that shows nothing
};

// What the display offers (the renderer is not asked about when SDL_RENDER_DRIVER is set).
// Call before SDL_Init: the answer comes from a separate process where the platform allows.
RendererSupport ProbeRendererSupport();

// Whether SDL, once started, has fallen back to a video driver that shows no window
// (offscreen, dummy) without the user asking for it by SDL_VIDEODRIVER.
bool VideoDriverShowsNothing();

// A renderer for window, or nullptr with SDL_GetError set; hardware: whether the probe
// found kHardware. SDL_RENDER_DRIVER (the user's own choice) is honoured as given.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool hardware);

// Whether an OpenGL implementation's renderer string names a rasteriser on the CPU.
bool IsSoftwareRasteriser(const char* gl_renderer);

}  // namespace pelko::emu
