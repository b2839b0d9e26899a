// The window backend's emu::Host: the wait loop's mechanics in SDL (blocking on its events while
// the program waits, without a time limit while it rests; presenting into the window), and the
// host pointer fed to the emulated mouse driver.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "emu/backend/choice_keys.h"
#include "emu/backend/description_echo.h"
#include "emu/backend/display_layout.h"
#include "emu/backend/retrace_clock.h"
#include "emu/backend/run.h"
#include "emu/backend/wait_loop.h"
#include "emu/backend/wake_time.h"
#include "emu/frame.h"
#include "emu/host.h"
#include "emu/pc.h"
#include "emu/window/frame_presenter.h"
#include "emu/window/window_backend.h"
#include "emu/window/window_presenter.h"

namespace pelko::emu {

// Stops the run (HostStop) when the user closes the window or presses Ctrl+C, and asks for a
// fresh start when a file is dropped on the window.
class WindowHost : public RunHost, private WaitMechanics {
 public:
  using Clock = RetraceClock::Clock;

  // hardware: whether to draw with an accelerated renderer (ProbeRendererSupport).
  WindowHost(const WindowOptions& options, bool hardware);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  void WaitForRetrace(Pc& pc) override;
  void WaitForMouse(Pc& pc) override;

  // Takes input for pc from now on, as for a PC just switched on.
  void Attach(Pc& pc);
  // Keeps the screen the program left in view, still, with a title that says the program
  // ended (exit_code 0) or failed, until the window is closed or any key or click closes it.
  void ProgramEnded(Pc& pc, int exit_code) override;
  // Draws the current picture and writes it to the file PELKO_WINDOW_CAPTURE names, if set.
  void WriteCaptureIfAsked();
  // When the latest retrace began on the host clock (before its frame was presented).
  Clock::time_point last_retrace_at() const { return loop_.last_retrace_at(); }

 private:
  // The wait loop's mechanics.
  Clock::time_point Now() const override { return Clock::now(); }
  bool TakeEvents(Pc& pc) override;
  void Sleep(Pc& pc, const Wake& wake) override;
  bool RefreshPending() const override { return refresh_pending_; }
  void Present(Pc& pc, bool changed) override;
  void FeedPointerAgain(Pc& pc) override;

  bool HandleEvent(const SDL_Event& event, Pc& pc);  // true for mouse input
  void HandleMouse(const SDL_Event& event, Pc& pc);
  bool HandleKey(const SDL_KeyboardEvent& key, Pc& pc);  // true for input to the mouse
  void SetRunningTitle();
  void HandleDrop(const SDL_DropEvent& drop);
  void SetFastForward(bool held);
  void SaveScreenshot(const Pc& pc, bool native);
  void Close();
  void HandleWindowEvent(const SDL_WindowEvent& window_event);
  void MovePointer(int window_x, int window_y, Pc& pc);
  void ToggleFullscreen();
  void ShowTitleMessage();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // only on the GPU path
  std::unique_ptr<WindowPresenter> presenter_;
  PictureFit fit_;
  WaitLoop loop_;
  Frame frame_;                   // the latest frame presented
  bool refresh_pending_ = false;  // the window must show its picture again (exposed, resized)
  uint16_t buttons_ = 0;
  std::optional<SDL_Point> pointer_;  // the host pointer's latest position in the window
  bool input_taken_ = false;          // Sleep took pointer input that TakeEvents has not told
  bool waited_for_mouse_ = false;     // the program has waited for the mouse since it started
  bool ended_ = false;                // the program has ended; its last screen is shown
  bool closed_ = false;               // the user closed that last screen
  bool skipping_drops_ = false;       // the rest of a drop whose first file restarted the run
  DescriptionEcho echo_;
  bool keyboard_ = false;        // the keyboard mode: keys move and click the emulated mouse
  bool reduced_motion_ = false;  // the intro may be skipped (S)
  ChoiceKeys choice_keys_;
};

}  // namespace pelko::emu
