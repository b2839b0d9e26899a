// The window backend's host: real-time retraces, SDL events, presenting and pointer input.
#include "emu/window/window_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "emu/backend/display_layout.h"
#include "emu/window/renderer_choice.h"
#include "emu/window/window_capture.h"

namespace pelko::emu {

namespace {

constexpr const char* kWindowTitle = "PELKO";
WindowSize ChooseWindowSize(const WindowOptions& options) {
  if (options.scale > 0) {
    return {kBaseWindowWidth * options.scale, kBaseWindowHeight * options.scale};
  }
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {kBaseWindowWidth, kBaseWindowHeight};
  return DefaultWindowSize(usable.w, usable.h);
}

SDL_Window* CreateWindow(const WindowOptions& options) {
  const WindowSize size = ChooseWindowSize(options);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (window == nullptr) {
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  }
  SDL_SetWindowMinimumSize(window, kMinimumWindowWidth, kMinimumWindowHeight);
  return window;
}

uint16_t ButtonBit(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return kMouseLeft;
    case SDL_BUTTON_RIGHT:
      return kMouseRight;
    case SDL_BUTTON_MIDDLE:
      return kMouseMiddle;
    default:
      return 0;
  }
}

// Event waits are counted in whole milliseconds, too coarse to meet a retrace on time:
// they end this long before it, and a plain sleep covers the rest.
constexpr auto kFineWaitMargin = std::chrono::microseconds(2000);

// Milliseconds to wait for an event before the fine wait for the deadline takes over.
int CoarseMillisecondsUntil(RetraceClock::Clock::time_point deadline) {
  const auto left = deadline - kFineWaitMargin - RetraceClock::Clock::now();
  return static_cast<int>(std::chrono::floor<std::chrono::milliseconds>(left).count());
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options, bool hardware)
    : clock_(RetraceClock::Clock::now()) {
  window_ = CreateWindow(options);
  renderer_ = CreateWindowRenderer(window_, hardware);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
  }
  presenter_ = std::make_unique<FramePresenter>(renderer_);
  // The emulated driver draws its own arrow.
  SDL_ShowCursor(SDL_DISABLE);
  Redraw();
}

WindowHost::~WindowHost() {
  presenter_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void WindowHost::WaitForRetrace(Pc& pc) {
  PassTime(pc, Until::kRetrace);
}

void WindowHost::WaitForMouse(Pc& pc) {
  PassTime(pc, Until::kRetraceOrInput);
}

void WindowHost::ShowUntilClosed(Pc& pc) {
  for (;;) PassTime(pc, Until::kRetrace);
}

// Blocks on SDL events until the next retrace is due, then begins it (and any missed
// ones); waiting for the mouse also ends at the first pointer input. Events already queued
// are taken first, so a program that runs late still sees input and a quit at once.
void WindowHost::PassTime(Pc& pc, Until until) {
  for (;;) {
    const bool input = HandlePendingEvents(pc);
    if (input && until == Until::kRetraceOrInput) return;
    const int due = clock_.TakeDue(RetraceClock::Clock::now(), pc.RetracePeriodSeconds());
    if (due > 0) {
      last_retrace_at_ = RetraceClock::Clock::now();
      for (int i = 0; i < due; ++i) pc.BeginRetrace();
      PresentIfChanged(pc);
      return;
    }
    const int coarse = CoarseMillisecondsUntil(clock_.next_due());
    if (coarse <= 0) {
      std::this_thread::sleep_until(clock_.next_due());
      continue;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, coarse) != 0 && HandleEvent(event, pc) &&
        until == Until::kRetraceOrInput) {
      return;
    }
  }
}

bool WindowHost::HandlePendingEvents(Pc& pc) {
  bool input = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) input = HandleEvent(event, pc) || input;
  return input;
}

bool WindowHost::HandleEvent(const SDL_Event& event, Pc& pc) {
  switch (event.type) {
    case SDL_QUIT:
      throw WindowClosed{};
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouse(event, pc);
      return true;
    case SDL_KEYDOWN:
      HandleKey(event.key);
      return false;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      return false;
    case SDL_RENDER_TARGETS_RESET:
      presenter_->ForgetPrescaled();
      Redraw();
      return false;
    case SDL_RENDER_DEVICE_RESET:
      presenter_ = std::make_unique<FramePresenter>(renderer_);
      if (!frame_.pixels.empty()) presenter_->Upload(frame_);
      Redraw();
      return false;
    default:
      return false;
  }
}

// Every button change goes to the driver as it comes: the driver queues them, so a quick
// tap between two polls is still seen as a press and then a release.
void WindowHost::HandleMouse(const SDL_Event& event, Pc& pc) {
  if (event.type == SDL_MOUSEMOTION) {
    MovePointer(event.motion.x, event.motion.y, pc);
    return;
  }
  MovePointer(event.button.x, event.button.y, pc);
  const uint16_t bit = ButtonBit(event.button.button);
  if (bit == 0) return;
  buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
  pc.mouse().HostSetButtons(buttons_);
}

// Pointer positions come in window coordinates, the picture area in output pixels; they
// differ on high-density displays.
void WindowHost::MovePointer(int window_x, int window_y, Pc& pc) {
  int window_width = 0;
  int window_height = 0;
  int output_width = 0;
  int output_height = 0;
  SDL_GetWindowSize(window_, &window_width, &window_height);
  SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
  if (window_width <= 0 || window_height <= 0) return;
  const int output_x = window_x * output_width / window_width;
  const int output_y = window_y * output_height / window_height;
  MouseDriver& mouse = pc.mouse();
  const DriverPoint point =
      MapPointerToDriver(output_x, output_y, FitPictureArea(output_width, output_height),
                         mouse.x_max(), mouse.y_max());
  mouse.HostMove(point.x, point.y);
}

// Keys never reach the program; only the fullscreen hotkeys are the host's.
void WindowHost::HandleKey(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return;
  const bool alt_enter = (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
                         (key.keysym.mod & KMOD_ALT) != 0;
  if (alt_enter || key.keysym.sym == SDLK_F11) ToggleFullscreen();
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& window_event) {
  switch (window_event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      Redraw();
      break;
    default:
      break;
  }
}

void WindowHost::PresentIfChanged(Pc& pc) {
  if (!pc.TakeDisplayChanged()) return;
  pc.RenderDisplay(frame_, /*with_mouse_cursor=*/true);
  presenter_->Upload(frame_);
  Redraw();
}

void WindowHost::Redraw() {
  presenter_->Draw();
  SDL_RenderPresent(renderer_);
}

void WindowHost::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Redraw();
}

void WindowHost::WriteCaptureIfAsked() {
  const char* path = std::getenv(kCaptureVariable);
  if (path == nullptr || *path == '\0') return;
  presenter_->Draw();
  std::string error;
  if (!WriteRendererCapture(renderer_, path, error)) std::fprintf(stderr, "%s\n", error.c_str());
}

}  // namespace pelko::emu
