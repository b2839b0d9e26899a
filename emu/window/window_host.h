// The window backend's emu::Host: paces the retrace on the host clock, blocks on SDL
// events while the program waits, presents a frame when the display changed, and feeds
// the host pointer to the emulated mouse driver.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "emu/backend/retrace_clock.h"
#include "emu/frame.h"
#include "emu/host.h"
#include "emu/pc.h"
#include "emu/window/frame_presenter.h"
#include "emu/window/window_backend.h"

namespace pelko::emu {

// Thrown from the host callbacks when the user closes the window or presses Ctrl+C.
struct WindowClosed {};

class WindowHost : public Host {
 public:
  // hardware: whether to draw with an accelerated renderer (HasHardwareRenderer).
  WindowHost(const WindowOptions& options, bool hardware);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  void WaitForRetrace(Pc& pc) override;
  void WaitForMouse(Pc& pc) override;

  // Keeps the screen the program left in view until the window is closed.
  [[noreturn]] void ShowUntilClosed(Pc& pc);
  // Draws the current picture and writes it to the file PELKO_WINDOW_CAPTURE names, if set.
  void WriteCaptureIfAsked();
  // When the latest retrace began on the host clock (before its frame was presented).
  RetraceClock::Clock::time_point last_retrace_at() const { return last_retrace_at_; }

 private:
  enum class Until { kRetrace, kRetraceOrInput };

  void PassTime(Pc& pc, Until until);
  bool HandlePendingEvents(Pc& pc);                  // true if any was mouse input
  bool HandleEvent(const SDL_Event& event, Pc& pc);  // true for mouse input
  void HandleMouse(const SDL_Event& event, Pc& pc);
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleWindowEvent(const SDL_WindowEvent& window_event);
  void MovePointer(int window_x, int window_y, Pc& pc);
  void PresentIfChanged(Pc& pc);
  void Redraw();
  void ToggleFullscreen();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FramePresenter> presenter_;
  RetraceClock clock_;
  Frame frame_;
  uint16_t buttons_ = 0;
  RetraceClock::Clock::time_point last_retrace_at_{};
};

}  // namespace pelko::emu
