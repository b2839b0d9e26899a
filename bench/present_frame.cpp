// Presenting one frame in the window backend: the display turned from video memory and
// the DAC into RGB (Pc::RenderDisplay), then pre-scaled and filtered to a 1280x960 window
// by the same path the window uses, on SDL's software renderer and an offscreen surface.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>

#include "emu/frame.h"
#include "emu/pc.h"
#include "emu/vga.h"
#include "emu/window/frame_presenter.h"

namespace {

using pelko::emu::Frame;
using pelko::emu::FramePresenter;
using pelko::emu::Pc;

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 960;
constexpr uint32_t kGraphicsBytes = 0x10000;

// A PC in the given mode with every byte of the graphics window written, the mouse
// cursor shown so that drawing it is part of the cost.
class PcInMode {
 public:
  explicit PcInMode(uint8_t mode) : pc_({}, console_) {
    pc_.vga().SetMode(mode);
    for (uint32_t offset = 0; offset < kGraphicsBytes; ++offset) {
      pc_.vga().WriteMemory(pelko::emu::kGraphicsWindow + offset,
                            static_cast<uint8_t>(offset * 7 + offset / 320));
    }
    pc_.mouse().Reset();
    pc_.mouse().ShowCursor();
  }
  Pc& pc() { return pc_; }

 private:
  std::ostringstream console_;
  Pc pc_;
};

// SDL's software renderer drawing into a surface of the window's size.
class OffscreenWindow {
 public:
  OffscreenWindow()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWindowWidth, kWindowHeight, 32,
                                                SDL_PIXELFORMAT_XRGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)) {}
  ~OffscreenWindow() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() { return renderer_; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

void RenderToRgb(benchmark::State& state, uint8_t mode) {
  PcInMode machine(mode);
  Frame frame;
  for (auto _ : state) {
    machine.pc().RenderDisplay(frame, /*with_mouse_cursor=*/true);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.SetLabel(std::to_string(frame.width) + "x" + std::to_string(frame.height));
}

void ScaleToWindow(benchmark::State& state, uint8_t mode) {
  PcInMode machine(mode);
  Frame frame;
  machine.pc().RenderDisplay(frame, true);
  OffscreenWindow window;
  FramePresenter presenter(window.renderer());
  for (auto _ : state) {
    presenter.Upload(frame);
    presenter.Draw();
  }
  state.SetLabel(std::to_string(frame.width) + "x" + std::to_string(frame.height) + " to 1280x960");
}

void PresentWholeFrame(benchmark::State& state, uint8_t mode) {
  PcInMode machine(mode);
  Frame frame;
  OffscreenWindow window;
  FramePresenter presenter(window.renderer());
  for (auto _ : state) {
    machine.pc().RenderDisplay(frame, true);
    presenter.Upload(frame);
    presenter.Draw();
  }
}

BENCHMARK_CAPTURE(RenderToRgb, mode13h, pelko::emu::kMode320x200x256);
BENCHMARK_CAPTURE(RenderToRgb, mode12h, pelko::emu::kMode640x480x16);
BENCHMARK_CAPTURE(RenderToRgb, mode03h, pelko::emu::kModeText80x25);
BENCHMARK_CAPTURE(ScaleToWindow, mode13h, pelko::emu::kMode320x200x256);
BENCHMARK_CAPTURE(ScaleToWindow, mode12h, pelko::emu::kMode640x480x16);
BENCHMARK_CAPTURE(PresentWholeFrame, mode13h, pelko::emu::kMode320x200x256);
BENCHMARK_CAPTURE(PresentWholeFrame, mode12h, pelko::emu::kMode640x480x16);

}  // namespace
