// Picks the SDL renderer for the window: a GPU's renderer where there is one, SDL's
// software renderer where OpenGL would only run on a software rasteriser.
#pragma once

#include <SDL.h>

namespace pelko::emu {

// A renderer for window, or nullptr with SDL_GetError set. SDL_RENDER_DRIVER (the user's
// own choice) is honoured as given.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

// Whether an OpenGL implementation's renderer string names a rasteriser on the CPU.
bool IsSoftwareRasteriser(const char* gl_renderer);

}  // namespace pelko::emu
