// The renderer probe's parts, and what differs between the systems: where the probe runs
// (Linux: a child process of its own) and which Direct3D devices draw on the CPU (Windows).
#pragma once

#include <SDL.h>

#include "emu/window/renderer_choice.h"

namespace pelko::emu {

// Whether a hidden window gets an accelerated renderer that runs on real hardware; SDL's video
// is started.
bool ProbeHardwareRenderer();

// SDL's video started, the verdict (no display where SDL cannot start); SDL is left started for
// the caller to quit.
RendererSupport ProbeWithSdlStarted();

// ProbeWithSdlStarted in this process, with SDL quit again afterwards.
RendererSupport ProbeInThisProcess();

// ProbeWithSdlStarted, run where this system wants it run, with SDL quit again afterwards.
RendererSupport ProbeOnThisSystem();

// Whether the current OpenGL context's renderer is a rasteriser on the CPU.
bool CurrentOpenGlRunsOnCpu();

// Whether a renderer that is neither SDL's software one nor OpenGL draws on the CPU: a
// Direct3D device on a software adapter, or on a software OpenGL (as under Wine). False where
// there is no Direct3D.
bool Direct3DRunsOnCpu(SDL_Renderer* renderer);

}  // namespace pelko::emu
