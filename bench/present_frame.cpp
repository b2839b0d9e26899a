// Presenting one frame in the window backend without a GPU: the display turned from video
// memory and the DAC into RGB (Pc::RenderDisplay), then scaled into a window of 640x480,
// 1280x960 or 1920x1080 (4:3 with bars), by the CPU path the window uses now ("new": our own
// scaling into the window surface) and by the renderer path it used before ("old": a
// whole-factor pre-scale into a target texture, then SDL's software renderer filtering it
// down), side by side. Every iteration shows a different picture, as every frame of a fade
// does.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "emu/frame.h"
#include "emu/pc.h"
#include "emu/vga.h"
#include "emu/window/frame_presenter.h"
#include "emu/window/surface_presenter.h"
#include "vga/ports.h"

namespace {

using pelko::emu::Frame;
using pelko::emu::Pc;

constexpr uint32_t kGraphicsBytes = 0x10000;
constexpr int kDacBytes = 768;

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

  // One step of a fade: the whole DAC at the given level.
  void SetDacLevel(uint8_t level) {
    pc_.Out(pelko::vga_port::kDacWriteIndex, 0);
    for (int i = 0; i < kDacBytes; ++i)
      pc_.Out(pelko::vga_port::kDacData, static_cast<uint8_t>((level + i) & 63));
  }

 private:
  std::ostringstream console_;
  Pc pc_;
};

// A window's worth of pixels to present into, and the path that presents.
class Presenting {
 public:
  Presenting(bool new_path, int width, int height)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888)) {
    if (new_path) {
      surface_presenter_ = std::make_unique<pelko::emu::SurfacePresenter>(nullptr);
    } else {
      renderer_ = SDL_CreateSoftwareRenderer(surface_);
      frame_presenter_ = std::make_unique<pelko::emu::FramePresenter>(renderer_);
    }
  }
  ~Presenting() {
    frame_presenter_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Presenting(const Presenting&) = delete;
  Presenting& operator=(const Presenting&) = delete;

  void Show(const Frame& frame) {
    if (surface_presenter_ != nullptr) {
      surface_presenter_->Draw(frame, surface_, fresh_);
      fresh_ = false;
      return;
    }
    frame_presenter_->Upload(frame);
    frame_presenter_->Draw();
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<pelko::emu::FramePresenter> frame_presenter_;
  std::unique_ptr<pelko::emu::SurfacePresenter> surface_presenter_;
  bool fresh_ = true;
};

std::string SizeLabel(const Frame& frame, const benchmark::State& state) {
  return std::to_string(frame.width) + "x" + std::to_string(frame.height) + " to " +
         std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
}

void RenderToRgb(benchmark::State& state, uint8_t mode) {
  PcInMode machine(mode);
  Frame frame;
  for (auto _ : state) {
    machine.pc().RenderDisplay(frame, /*with_mouse_cursor=*/true);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.SetLabel(std::to_string(frame.width) + "x" + std::to_string(frame.height));
}

// The scaling alone, between two pictures that differ in every pixel.
void ScaleToWindow(benchmark::State& state, uint8_t mode, bool new_path) {
  PcInMode machine(mode);
  Frame frames[2];
  for (int i = 0; i < 2; ++i) {
    machine.SetDacLevel(static_cast<uint8_t>(i * 9));
    machine.pc().RenderDisplay(frames[i], /*with_mouse_cursor=*/true);
  }
  Presenting window(new_path, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int shown = 0;
  for (auto _ : state) {
    window.Show(frames[shown]);
    shown ^= 1;
  }
  state.SetLabel(SizeLabel(frames[0], state));
}

// A frame of a fade as the window presents it: the DAC changed, rendered, scaled.
void PresentFadeFrame(benchmark::State& state, uint8_t mode, bool new_path) {
  PcInMode machine(mode);
  Frame frame;
  Presenting window(new_path, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  uint8_t level = 0;
  for (auto _ : state) {
    machine.SetDacLevel(level++);
    machine.pc().RenderDisplay(frame, /*with_mouse_cursor=*/true);
    window.Show(frame);
  }
  state.SetLabel(SizeLabel(frame, state));
}

void WindowSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({640, 480})->Args({1280, 960})->Args({1920, 1080});
}

constexpr uint8_t kMode13h = pelko::emu::kMode320x200x256;
constexpr uint8_t kMode12h = pelko::emu::kMode640x480x16;
constexpr uint8_t kModeText = pelko::emu::kModeText80x25;

BENCHMARK_CAPTURE(RenderToRgb, mode13h, kMode13h);
BENCHMARK_CAPTURE(RenderToRgb, mode12h, kMode12h);
BENCHMARK_CAPTURE(RenderToRgb, mode03h, kModeText);
BENCHMARK_CAPTURE(ScaleToWindow, mode13h_old, kMode13h, false)->Apply(WindowSizes);
BENCHMARK_CAPTURE(ScaleToWindow, mode13h_new, kMode13h, true)->Apply(WindowSizes);
BENCHMARK_CAPTURE(ScaleToWindow, mode12h_old, kMode12h, false)->Apply(WindowSizes);
BENCHMARK_CAPTURE(ScaleToWindow, mode12h_new, kMode12h, true)->Apply(WindowSizes);
BENCHMARK_CAPTURE(ScaleToWindow, mode03h_old, kModeText, false)->Apply(WindowSizes);
BENCHMARK_CAPTURE(ScaleToWindow, mode03h_new, kModeText, true)->Apply(WindowSizes);
BENCHMARK_CAPTURE(PresentFadeFrame, mode13h_old, kMode13h, false)->Apply(WindowSizes);
BENCHMARK_CAPTURE(PresentFadeFrame, mode13h_new, kMode13h, true)->Apply(WindowSizes);
BENCHMARK_CAPTURE(PresentFadeFrame, mode12h_old, kMode12h, false)->Apply(WindowSizes);
BENCHMARK_CAPTURE(PresentFadeFrame, mode12h_new, kMode12h, true)->Apply(WindowSizes);
BENCHMARK_CAPTURE(PresentFadeFrame, mode03h_old, kModeText, false)->Apply(WindowSizes);
BENCHMARK_CAPTURE(PresentFadeFrame, mode03h_new, kModeText, true)->Apply(WindowSizes);

}  // namespace
