// Picks the SDL renderer for the window: a GPU's renderer where there is one, SDL's
// software renderer where OpenGL would only run on a software rasteriser.
#pragma once

#include <SDL.h>

namespace pelko::emu {

// Whether an accelerated renderer on real hardware exists (not asked when SDL_RENDER_DRIVER
// is set). Call before SDL_Init: the answer comes from a separate process where the
// platform allows.
bool HasHardwareRenderer();

// A renderer for window, or nullptr with SDL_GetError set; hardware is the answer of
// HasHardwareRenderer. SDL_RENDER_DRIVER (the user's own choice) is honoured as given.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, bool hardware);

// Whether an OpenGL implementation's renderer string names a rasteriser on the CPU.
bool IsSoftwareRasteriser(const char* gl_renderer);

}  // namespace pelko::emu
