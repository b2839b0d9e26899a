// The window backend's host: real-time retraces, SDL events, presenting and pointer input.
#include "emu/window/window_host.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "emu/backend/display_layout.h"
#include "emu/window/host_keys.h"
#include "emu/window/renderer_choice.h"
#include "emu/window/screenshot_file.h"
#include "emu/window/screenshot_picture.h"
#include "emu/window/surface_presenter.h"
#include "emu/window/window_capture.h"
#include "emu/window/window_message.h"
#include "platform/environment.h"

namespace pelko::emu {

namespace {

using Clock = RetraceClock::Clock;

constexpr const char* kWindowTitle = "PELKO";
// Until the program first waits for the mouse (the banner, the start-up checks, the intro),
// nothing is for the user to do but watch, or hurry it along.
constexpr const char* kWatchingTitle = "PELKO: hold Tab to fast-forward";
constexpr const char* kSkipOfferTitle =
    "PELKO: press S to skip the intro to the menu, or hold Tab to fast-forward";
constexpr const char* kKeyboardTitle =
    "PELKO: keyboard (arrows, Enter, Escape, Page Up/Down; F2 for the mouse alone)";
constexpr const char* kEndedTitle = "PELKO: the magazine has ended (any key or click closes)";
constexpr const char* kFailedTitle =
    "PELKO: the magazine could not start (any key or click closes)";
constexpr int kWakeupGraceSteps = 5;
constexpr Uint32 kWakeupGraceStepMs = 10;

// A scale whose window would hang off the display is lowered to the largest that fits, and the
// user is told.
WindowSize ChooseWindowSize(const WindowOptions& options) {
  SDL_Rect usable;
  const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  if (options.scale > 0) {
    const int scale = known ? FittingScale(options.scale, usable.w, usable.h) : options.scale;
    const WindowSize fitting = scale > 0
                                   ? WindowSize{kBaseWindowWidth * scale, kBaseWindowHeight * scale}
                                   : DefaultWindowSize(usable.w, usable.h);
    if (scale != options.scale) {
      std::fprintf(stderr,
                   "pelko: a %dx%d window (--scale %d) does not fit the screen's usable %dx%d; "
                   "opening %dx%d\n",
                   kBaseWindowWidth * options.scale, kBaseWindowHeight * options.scale,
                   options.scale, usable.w, usable.h, fitting.width, fitting.height);
    }
    return fitting;
  }
  if (!known) return {kBaseWindowWidth, kBaseWindowHeight};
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
int CoarseMillisecondsUntil(Clock::time_point deadline) {
  const auto left = deadline - kFineWaitMargin - Clock::now();
  return static_cast<int>(std::chrono::floor<std::chrono::milliseconds>(left).count());
}

// The host display's refresh rate, 0 where it does not say (virtual displays).
int DisplayRefreshRate(SDL_Window* window) {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options, bool hardware)
    : fit_(options.integer_scale ? PictureFit::kWholeMultiple : PictureFit::kLargest),
      loop_(*this, 0),
      echo_(options.describe ? &std::cout : nullptr),
      keyboard_(options.keyboard),
      reduced_motion_(options.reduced_motion) {
  window_ = CreateWindow(options);
  if (!PresentsOnCpu(hardware)) renderer_ = CreateWindowRenderer(window_, hardware);
  if (renderer_ != nullptr) {
    presenter_ = std::make_unique<FramePresenter>(renderer_, fit_);
  } else {
    presenter_ = std::make_unique<SurfacePresenter>(window_, fit_);
  }
  loop_.SetRefreshRate(DisplayRefreshRate(window_));
  // The emulated driver draws its own arrow.
  SDL_ShowCursor(SDL_DISABLE);
  presenter_->Present(frame_, /*changed=*/true, /*exposed=*/true);
}

// SDL wakes its blocking event wait by sending the window an X event over a connection of
// its own, so the event that closes the window usually has such a wakeup still on its way.
// Were the window gone before the X server takes it, the server would answer BadWindow on
// that connection, and Xlib's default handler ends the process with status 1 as SDL closes
// it. So the window is first hidden (a round trip) and given a moment before it goes.
WindowHost::~WindowHost() {
  SDL_HideWindow(window_);
  for (int i = 0; i < kWakeupGraceSteps; ++i) {
    SDL_PumpEvents();
    SDL_Delay(kWakeupGraceStepMs);
  }
  presenter_.reset();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void WindowHost::WaitForRetrace(Pc& pc) {
  echo_.Follow(pc);
  loop_.PassTime(pc, WaitFor::kRetrace);
}

void WindowHost::WaitForMouse(Pc& pc) {
  if (!waited_for_mouse_) {
    waited_for_mouse_ = true;
    SetRunningTitle();
  }
  echo_.Follow(pc);
  loop_.PassTime(pc, WaitFor::kRetraceOrInput);
}

void WindowHost::Attach(Pc& pc) {
  loop_.Attach(pc);
  echo_.Restart();
  buttons_ = 0;
  ended_ = false;
  waited_for_mouse_ = false;
  SetRunningTitle();
  SDL_ShowCursor(SDL_DISABLE);
}

// The screen stays as the program left it, without the blinking text cursor and with the
// host's own pointer: nothing runs any more, so the host only waits for events, and shows
// the picture again when the window asks for it.
void WindowHost::ProgramEnded(Pc& pc, int exit_code) {
  ended_ = true;
  closed_ = false;
  echo_.Follow(pc);
  SetFastForward(false);
  SDL_SetWindowTitle(window_, exit_code == 0 ? kEndedTitle : kFailedTitle);
  SDL_ShowCursor(SDL_ENABLE);
  pc.RenderDisplay(frame_, /*with_mouse_cursor=*/false);
  presenter_->Present(frame_, /*changed=*/true, /*exposed=*/false);
  while (!closed_) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) != 0) HandleEvent(event, pc);
    if (refresh_pending_) presenter_->Present(frame_, /*changed=*/false, /*exposed=*/true);
    refresh_pending_ = false;
  }
}

// One pump of the host's event sources, then the queue drained; with the input that the
// last sleep took.
bool WindowHost::TakeEvents(Pc& pc) {
  bool input = std::exchange(input_taken_, false);
  SDL_Event event;
  SDL_PumpEvents();
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    input = HandleEvent(event, pc) || input;
  }
  return input;
}

// Event waits are counted in whole milliseconds: a wake that must be on time ends the event
// wait early and sleeps the rest; one that need not comes late by that margin, so that one
// event wait covers it. The event that ends a wait is handled at once.
void WindowHost::Sleep(Pc& pc, const Wake& wake) {
  SDL_Event event;
  if (!wake.at) {
    if (SDL_WaitEvent(&event) != 0) input_taken_ = HandleEvent(event, pc) || input_taken_;
    return;
  }
  const Clock::time_point deadline = wake.on_time ? *wake.at : *wake.at + kFineWaitMargin;
  const int coarse = CoarseMillisecondsUntil(deadline);
  if (coarse <= 0) {
    std::this_thread::sleep_until(deadline);
    return;
  }
  if (SDL_WaitEventTimeout(&event, coarse) != 0) {
    input_taken_ = HandleEvent(event, pc) || input_taken_;
  }
}

bool WindowHost::HandleEvent(const SDL_Event& event, Pc& pc) {
  switch (event.type) {
    case SDL_QUIT:
      Close();
      return false;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouse(event, pc);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return HandleKey(event.key, pc);
    case SDL_DROPFILE:
    case SDL_DROPTEXT:
    case SDL_DROPCOMPLETE:
      HandleDrop(event.drop);
      return false;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      return false;
    case SDL_RENDER_TARGETS_RESET:
      presenter_->ForgetTextures();
      refresh_pending_ = true;
      return false;
    case SDL_RENDER_DEVICE_RESET:
      if (renderer_ != nullptr) presenter_ = std::make_unique<FramePresenter>(renderer_, fit_);
      refresh_pending_ = true;
      return false;
    default:
      if (event.type == WindowTitleMessage().event_type()) ShowTitleMessage();
      return false;
  }
}

void WindowHost::ShowTitleMessage() {
  if (const std::optional<std::string> words = WindowTitleMessage().Take())
    SDL_SetWindowTitle(window_, ("PELKO: " + *words).c_str());
}

// Every button change goes to the driver as it comes. While the program waits for the mouse
// the driver queues them, so a quick tap is still seen as a press and then a release; while
// it is busy elsewhere (a fade), only the buttons held at its next poll count.
void WindowHost::HandleMouse(const SDL_Event& event, Pc& pc) {
  if (ended_) {
    if (event.type == SDL_MOUSEBUTTONDOWN) Close();
    return;
  }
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
  pointer_ = SDL_Point{window_x, window_y};
  int window_width = 0;
  int window_height = 0;
  int output_width = 0;
  int output_height = 0;
  SDL_GetWindowSize(window_, &window_width, &window_height);
  presenter_->OutputSize(output_width, output_height);
  if (window_width <= 0 || window_height <= 0) return;
  const int output_x = window_x * output_width / window_width;
  const int output_y = window_y * output_height / window_height;
  MouseDriver& mouse = pc.mouse();
  const DriverPoint point =
      MapPointerToDriver(output_x, output_y, FitPictureArea(output_width, output_height, fit_),
                         mouse.x_max(), mouse.y_max());
  mouse.HostMove(point.x, point.y);
}

// A reset centres the driver's pointer; the arrow belongs where the host pointer is.
void WindowHost::FeedPointerAgain(Pc& pc) {
  if (pointer_) MovePointer(pointer_->x, pointer_->y, pc);
}

// Keys never reach the program (host_keys.h). The fast-forward follows its key down and up;
// the key's repeats change nothing. In the keyboard mode the arrows move the emulated mouse
// and other keys click it (ChoiceKeys); those are input for the program's wait.
bool WindowHost::HandleKey(const SDL_KeyboardEvent& key, Pc& pc) {
  const bool pressed = key.type == SDL_KEYDOWN;
  if ((key.keysym.sym == SDLK_TAB || key.keysym.sym == SDLK_f) && !ended_) {
    SetFastForward(pressed && ClassifyHostKey(key.keysym) == HostKey::kFastForward);
    return false;
  }
  if (!pressed) return false;
  if (keyboard_ && !ended_) {
    // Held arrows repeat, from choice to choice; a held Enter clicks once.
    const std::optional<ChoiceKey> choice = ClassifyChoiceKey(key.keysym);
    const bool moves = choice == ChoiceKey::kNextChoice || choice == ChoiceKey::kPreviousChoice;
    if (choice && (key.repeat == 0 || moves)) return choice_keys_.Press(pc, *choice);
  }
  if (key.repeat != 0) return false;
  switch (ClassifyHostKey(key.keysym)) {
    case HostKey::kFullscreen:
      ToggleFullscreen();
      break;
    case HostKey::kScreenshot:
      SaveScreenshot(pc, /*native=*/false);
      break;
    case HostKey::kNativeScreenshot:
      SaveScreenshot(pc, /*native=*/true);
      break;
    case HostKey::kSkipIntro:
      // Offered, under reduced motion, until the program first waits for the mouse.
      if (reduced_motion_ && !waited_for_mouse_ && !ended_) loop_.SkipToInput();
      break;
    case HostKey::kKeyboardMode:
      if (ended_) break;
      keyboard_ = !keyboard_;
      SetRunningTitle();
      break;
    default:
      if (ended_ && ClosesEndedWindow(key.keysym)) Close();
  }
  return false;
}

// The keyboard mode says how it works; else, until the program first waits for the mouse, how
// to hurry it along.
void WindowHost::SetRunningTitle() {
  const char* title = kWindowTitle;
  if (keyboard_) {
    title = kKeyboardTitle;
  } else if (!waited_for_mouse_) {
    title = reduced_motion_ ? kSkipOfferTitle : kWatchingTitle;
  }
  SDL_SetWindowTitle(window_, title);
}

void WindowHost::SetFastForward(bool held) {
  loop_.SetFastForward(held);
}

// Only the first file of a drop counts; a drop on a run starts the magazine afresh on it.
void WindowHost::HandleDrop(const SDL_DropEvent& drop) {
  const std::string file = drop.type == SDL_DROPFILE && drop.file != nullptr ? drop.file : "";
  SDL_free(drop.file);
  if (drop.type == SDL_DROPCOMPLETE) skipping_drops_ = false;
  if (file.empty() || skipping_drops_) return;
  skipping_drops_ = true;
  throw HostStop(StopReason::kFreshStart, 0, file);
}

// A close while the program runs cuts it short; on the screen it left, it ends the wait there.
void WindowHost::Close() {
  if (!ended_) throw HostStop(StopReason::kClosed);
  closed_ = true;
}

// The emulated display without the cursors, at 4:3 or at its own size.
void WindowHost::SaveScreenshot(const Pc& pc, bool native) {
  Frame shot;
  pc.RenderDisplay(shot, /*with_mouse_cursor=*/false);
  SaveScreenshotFile(native ? shot : ScreenshotAt4To3(shot));
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& window_event) {
  switch (window_event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFastForward(false);  // the key's release goes to another window
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      refresh_pending_ = true;
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      loop_.SetRefreshRate(DisplayRefreshRate(window_));
      break;
    default:
      break;
  }
}

// A frame is rendered and scaled only when the display changed; otherwise (the window exposed
// or resized) the presenter shows what it scaled before.
void WindowHost::Present(Pc& pc, bool changed) {
  if (changed) pc.RenderDisplay(frame_, /*with_mouse_cursor=*/true);
  presenter_->Present(frame_, changed, refresh_pending_);
  refresh_pending_ = false;
}

void WindowHost::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  refresh_pending_ = true;
}

void WindowHost::WriteCaptureIfAsked() {
  const std::filesystem::path path = platform::EnvironmentPath(kCaptureVariable);
  if (path.empty()) return;
  std::string error;
  if (!presenter_->WriteCapture(frame_, path, error)) std::fprintf(stderr, "%s\n", error.c_str());
}

}  // namespace pelko::emu
