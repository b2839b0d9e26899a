// A PNG of what the window shows, read back from the renderer or the window surface: lets a run
// under a virtual display be checked by eye (PELKO_WINDOW_CAPTURE names the file, written when the
// run ends).
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace pelko::emu {

inline constexpr const char* kCaptureVariable = "PELKO_WINDOW_CAPTURE";

// Reads the renderer's current output (drawn, not yet presented) and writes it as an
// 8-bit RGB PNG. Returns false with a message on failure.
bool WriteRendererCapture(SDL_Renderer* renderer, const std::filesystem::path& path,
                          std::string& error);
// The same for a surface's pixels.
bool WriteSurfaceCapture(SDL_Surface* surface, const std::filesystem::path& path,
                         std::string& error);

}  // namespace pelko::emu
