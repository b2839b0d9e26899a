// Whole runs in the window backend on SDL's offscreen video driver (no display needed):
// retraces paced by the host clock and the fast-forward, every button change handed to the
// program, the pointer mapped onto the driver's ranges and fed again after a reset, the ways
// a run ends, a dropped file starting a fresh run, the title, a scale too large for the screen,
// and the screenshot keys.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "emu/pc.h"
#include "emu/window/window_backend.h"
#include "tests/support/host_system.h"
#include "tests/support/shell_command.h"

namespace pelko::emu {
namespace {

using std::chrono::steady_clock;

constexpr uint16_t kInputStatus = 0x3DA;
constexpr uint8_t kRetraceBit = 0x08;
constexpr int kEnoughPolls = 500;  // a bound so that a lost event fails instead of hanging

void WaitFrames(Pc& pc, int frames) {
  for (int i = 0; i < frames; ++i) {
    while (pc.In(kInputStatus) & kRetraceBit) {
    }
    while (!(pc.In(kInputStatus) & kRetraceBit)) {
    }
  }
}

void Push(SDL_Event event) {
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  Push(event);
}

void PushButton(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = 320;
  event.button.y = 240;
  Push(event);
}

void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  event.key.keysym.mod = mod;
  Push(event);
}

// The run's one window (the renderer probe's are another process's).
SDL_Window* TheWindow() {
  for (Uint32 id = 1; id < 64; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

// A PNG's width and height, from its IHDR chunk; 0x0 if it cannot be read.
std::pair<int, int> PngSize(const std::filesystem::path& path) {
  std::ifstream png(path, std::ios::binary);
  std::vector<unsigned char> head(24);
  if (!png.read(reinterpret_cast<char*>(head.data()), head.size())) return {0, 0};
  const auto word = [&](int at) {
    return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
  };
  return {word(16), word(20)};
}

void PushMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  Push(event);
}

class WindowRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::SetVariable("SDL_VIDEODRIVER", "offscreen");
    test::SetVariable("SDL_RENDER_DRIVER", "software");
  }

  int Run(const std::function<void(Pc&)>& program) {
    const auto make_pc = [this](const std::string& path) {
      issue_paths.push_back(path);
      PcConfig config;
      config.own_path = path;
      return std::make_unique<Pc>(config, console);
    };
    return RunInWindow(options, "first.exe", make_pc, program);
  }

  WindowOptions options{/*scale=*/1, /*fullscreen=*/false};

  std::ostringstream console;
  std::vector<std::string> issue_paths;  // one for each PC made
};

// Polls the driver until an answer has these buttons (bounded, so that a lost key fails).
MouseStatus PollUntil(Pc& pc, uint16_t buttons) {
  MouseStatus status;
  for (int i = 0; i < kEnoughPolls; ++i) {
    status = pc.mouse().GetStatus();
    if (status.buttons == buttons) break;
  }
  return status;
}

// Off, the keys give the program nothing; after F2 the arrows take the pointer from choice to
// choice, Enter clicks there, Escape clicks the right button, Page Down the next-page choice.
TEST_F(WindowRun, InTheKeyboardModeKeysMoveAndClickTheMouseByTheScreensChoices) {
  ScreenDescription screen;
  screen.choices = {{"A", ChoiceRole::kItem, 100, 50, 201, 70},
                    {"B", ChoiceRole::kItem, 300, 120, 401, 140},
                    {"Next", ChoiceRole::kNextPage, 500, 150, 600, 190}};
  std::vector<MouseStatus> presses;
  std::string title;
  Run([&](Pc& p) {
    p.Describe(screen);
    const struct {
      std::vector<SDL_Keycode> keys;
      uint16_t button;
    } steps[] = {{{SDLK_RETURN, SDLK_F2, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}, kMouseLeft},
                 {{SDLK_ESCAPE}, kMouseRight},
                 {{SDLK_UP, SDLK_UP, SDLK_RETURN}, kMouseLeft},  // from the first to the last
                 {{SDLK_PAGEDOWN}, kMouseLeft}};
    for (const auto& step : steps) {
      for (const SDL_Keycode key : step.keys) PushKey(SDL_KEYDOWN, key);
      presses.push_back(PollUntil(p, step.button));
      PollUntil(p, 0);
    }
    title = SDL_GetWindowTitle(TheWindow());
    PushQuit();
    WaitFrames(p, 1);
  });
  const ChoicePoint b = PointOf(screen.choices[1]);
  const ChoicePoint c = PointOf(screen.choices[2]);
  ASSERT_EQ(presses.size(), 4u);
  const struct {
    uint16_t buttons;
    ChoicePoint at;
  } expected[] = {{kMouseLeft, b}, {kMouseRight, b}, {kMouseLeft, c}, {kMouseLeft, c}};
  for (size_t i = 0; i < presses.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(presses[i].buttons, expected[i].buttons);
    EXPECT_EQ(presses[i].x, expected[i].at.x);
    EXPECT_EQ(presses[i].y, expected[i].at.y);
  }
  EXPECT_NE(title.find("keyboard"), std::string::npos) << title;
}

// --describe: each new description once, as a line on standard output, as the program waits;
// a description given again with the same words is a new screen, and is told again.
TEST_F(WindowRun, WithDescribeEachNewScreenIsALineOnStandardOutput) {
  options.describe = true;
  ScreenDescription menu;
  menu.summary = "Top: menu, 1 item";
  menu.choices = {{"Read", ChoiceRole::kItem, 10, 10, 50, 30}};
  ScreenDescription page;
  page.summary = "Read, page 1 of 1";
  page.lines = {"First line", "", "Last line"};
  testing::internal::CaptureStdout();
  Run([&](Pc& p) {
    p.Describe(menu);
    WaitFrames(p, 2);
    p.Describe(page);
    WaitFrames(p, 1);
    p.Describe(menu);
    WaitFrames(p, 1);
    PushQuit();
    WaitFrames(p, 1);
  });
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Top: menu, 1 item: Read\nRead, page 1 of 1: First line / Last line\n"
            "Top: menu, 1 item: Read\n");
}

// Under reduced motion the title offers the skip, and S takes the intro's frames at once to
// the first wait for the mouse.
TEST_F(WindowRun, UnderReducedMotionSSkipsTheIntroToTheFirstWaitForTheMouse) {
  constexpr int kIntroFrames = 1014;  // 14.5 s in real time
  options.reduced_motion = true;
  std::string title;
  double seconds = 0;
  Run([&](Pc& p) {
    WaitFrames(p, 1);
    title = SDL_GetWindowTitle(TheWindow());
    PushKey(SDL_KEYDOWN, SDLK_s);
    const auto start = steady_clock::now();
    WaitFrames(p, kIntroFrames);
    p.mouse().GetStatus();  // the menu's wait for a click
    seconds = std::chrono::duration<double>(steady_clock::now() - start).count();
    PushQuit();
    WaitFrames(p, 1);
  });
  EXPECT_NE(title.find("press S to skip the intro"), std::string::npos) << title;
  EXPECT_LT(seconds, 2.0);
}

TEST_F(WindowRun, PacesRetracesOnTheHostClockAndEndsAtOnceOnQuit) {
  constexpr int kFrames = 35;  // half a second at 70.086 Hz
  uint64_t frames = 0;
  double seconds = 0;
  bool ran_on = false;
  const auto start = steady_clock::now();  // before the window's clock starts
  const int status = Run([&](Pc& p) {
    WaitFrames(p, kFrames);
    seconds = std::chrono::duration<double>(steady_clock::now() - start).count();
    frames = p.frame();
    PushQuit();
    WaitFrames(p, 1);
    ran_on = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(ran_on);
  // Retrace k is due k periods after the clock starts, so the count never runs ahead of the
  // host clock; a busy machine may wake the program late, and the retraces it slept through
  // still count.
  EXPECT_GE(frames, static_cast<uint64_t>(kFrames));
  EXPECT_LE(static_cast<double>(frames), seconds * 70.086 + 1);
}

// While the program polls the mouse and nothing shown changes, the host lets it sleep until
// input comes instead of waking it every retrace; the retraces that passed meanwhile are
// counted when it next waits for one.
TEST_F(WindowRun, RestsUntilInputWhileNothingShownChanges) {
  static constexpr auto kRest = std::chrono::milliseconds(300);  // some 21 retraces
  int empty_polls = 0;
  uint64_t frames_slept = 0;
  double seconds = 0;
  Run([&](Pc& p) {
    p.vga().SetMode(kMode320x200x256);  // no text cursor blinks
    p.mouse().Reset();
    WaitFrames(p, 1);  // the picture presented: nothing is pending
    std::thread presser([] {
      std::this_thread::sleep_for(kRest);
      PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    });
    const uint64_t frame_before = p.frame();
    const auto start = steady_clock::now();
    while (p.mouse().GetStatus().buttons == 0 && empty_polls < kEnoughPolls) ++empty_polls;
    seconds = std::chrono::duration<double>(steady_clock::now() - start).count();
    WaitFrames(p, 1);
    frames_slept = p.frame() - frame_before;
    presser.join();
    PushQuit();
    WaitFrames(p, 1);
  });
  EXPECT_LE(empty_polls, 2);
  EXPECT_GE(static_cast<double>(frames_slept), seconds * 70.086 - 2);
}

TEST_F(WindowRun, HandsEveryButtonChangeToTheProgramInOrder) {
  std::vector<uint16_t> seen;
  Run([&](Pc& p) {
    p.mouse().Reset();
    // All six arrive before the program polls again; none may be merged away.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE);
    uint16_t last = 0;
    for (int poll = 0; poll < kEnoughPolls && seen.size() < 6; ++poll) {
      const uint16_t buttons = p.mouse().GetStatus().buttons;
      if (buttons != last) seen.push_back(buttons);
      last = buttons;
    }
    PushQuit();
    WaitFrames(p, 1);
  });
  const std::vector<uint16_t> expected = {kMouseLeft,   0, kMouseRight, kMouseRight | kMouseMiddle,
                                          kMouseMiddle, 0};
  EXPECT_EQ(seen, expected);
}

TEST_F(WindowRun, MapsThePointerOntoTheDriversRanges) {
  struct Case {
    uint8_t mode;
    int window_x, window_y;
    int driver_x, driver_y;
  };
  const Case cases[] = {
      {kMode320x200x256, 160, 120, 160, 50},
      {kMode320x200x256, 639, 479, 639, 199},
      {kMode640x480x16, 639, 479, 639, 479},
      {kMode640x480x16, 0, 0, 0, 0},
  };
  std::vector<MouseStatus> positions;
  Run([&](Pc& p) {
    for (const Case& c : cases) {
      p.vga().SetMode(c.mode);
      p.mouse().Reset();
      PushMotion(c.window_x, c.window_y);
      const MouseStatus before = p.mouse().position();
      for (int poll = 0; poll < kEnoughPolls; ++poll) {
        const MouseStatus now = p.mouse().GetStatus();
        if (now.x != before.x || now.y != before.y) break;
      }
      positions.push_back(p.mouse().position());
    }
    PushQuit();
    WaitFrames(p, 1);
  });
  ASSERT_EQ(positions.size(), std::size(cases));
  for (size_t i = 0; i < positions.size(); ++i) {
    EXPECT_EQ(positions[i].x, cases[i].driver_x) << "case " << i;
    EXPECT_EQ(positions[i].y, cases[i].driver_y) << "case " << i;
  }
}

// After the program ends, its last screen stays up: a modifier alone or a key typed with Alt
// (the desktop's) leaves it, any other key closes the window. The run reports the program's exit
// code, and a capture of the window can be asked for.
TEST_F(WindowRun, KeepsTheFinalScreenUntilAKeyAndReturnsTheExitCode) {
  const auto capture = test::FreshFolder() / "pelko_window_run_test.png";
  test::SetVariable("PELKO_WINDOW_CAPTURE", capture.string());
  std::atomic<bool> run_over{false};
  std::atomic<int> keys_sent{0};
  std::thread typist([&] {
    const SDL_Keysym keys[] = {{SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_NONE, 0},
                               {SDL_SCANCODE_X, SDLK_x, KMOD_LALT, 0},
                               {SDL_SCANCODE_X, SDLK_x, KMOD_NONE, 0}};
    while (!run_over && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The plain key again now and then, so that a machine slow to reach the end cannot hang
    // this (pushes while SDL shuts down are left rare).
    for (size_t i = 0; !run_over; i = std::min(i + 1, std::size(keys) - 1)) {
      const auto next = steady_clock::now() + std::chrono::milliseconds(keys_sent < 3 ? 150 : 2000);
      while (!run_over && steady_clock::now() < next) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      SDL_Event event{};
      event.type = SDL_KEYDOWN;
      event.key.keysym = keys[i];
      if (!run_over && SDL_PushEvent(&event) == 1) ++keys_sent;
    }
  });
  const int status = Run([](Pc& p) { p.dos().Terminate(3); });
  run_over = true;
  typist.join();
  test::UnsetVariable("PELKO_WINDOW_CAPTURE");

  EXPECT_EQ(status, 3);
  EXPECT_GE(keys_sent, 3);  // neither the modifier nor the key typed with Alt closed it
  EXPECT_EQ(PngSize(capture), std::make_pair(640, 480));  // the window's picture
  std::filesystem::remove(capture);
}

// The first file of a drop abandons the run; the program starts again on a new PC for it,
// and the drop's other files are left alone.
TEST_F(WindowRun, ADroppedFileStartsTheProgramAfreshOnIt) {
  int runs = 0;
  const int status = Run([&](Pc& p) {
    ++runs;
    if (runs == 1) {
      for (const char* name : {"dropped.exe", "second.exe"}) {
        SDL_Event event{};
        event.type = SDL_DROPFILE;
        event.drop.file = SDL_strdup(name);
        Push(event);
      }
      SDL_Event complete{};
      complete.type = SDL_DROPCOMPLETE;
      Push(complete);
      WaitFrames(p, 2);
      ADD_FAILURE() << "the first run went on after the drop";
    }
    EXPECT_EQ(p.frame(), 0u);  // a PC just switched on
    PushQuit();
    WaitFrames(p, 1);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(issue_paths, (std::vector<std::string>{"first.exe", "dropped.exe"}));
}

// A reset centres the driver's pointer; the window puts it back under the host pointer before
// the program looks again.
TEST_F(WindowRun, FeedsTheHostPointerAgainAfterADriverReset) {
  MouseStatus after_reset{};
  Run([&](Pc& p) {
    p.mouse().Reset();
    PushMotion(100, 400);
    WaitFrames(p, 1);
    ASSERT_EQ(p.mouse().position().x, 100);
    p.vga().SetMode(kMode640x480x16);
    p.mouse().Reset();
    WaitFrames(p, 1);
    after_reset = p.mouse().position();
    PushQuit();
    WaitFrames(p, 1);
  });
  EXPECT_EQ(after_reset.x, 100);
  EXPECT_EQ(after_reset.y, 400);  // mapped onto the 480-line range of the new mode
}

// Held Tab brings the retraces eight times sooner; released, they keep real time again. The
// rate is judged by the frame counter, which counts the retraces a busy machine wakes late for
// (the arithmetic itself is checked exactly in the retrace clock's tests).
TEST_F(WindowRun, TabHeldFastForwardsTheRetraces) {
  const auto retrace_rate = [](Pc& p) {
    constexpr double kSpan = 0.3;  // seconds
    const uint64_t first = p.frame();
    const auto start = steady_clock::now();
    double seconds = 0;
    while (seconds < kSpan) {
      WaitFrames(p, 1);
      seconds = std::chrono::duration<double>(steady_clock::now() - start).count();
    }
    return static_cast<double>(p.frame() - first) / seconds;
  };
  double fast_hz = 0;
  double real_hz = 0;
  Run([&](Pc& p) {
    PushKey(SDL_KEYDOWN, SDLK_TAB);
    WaitFrames(p, 1);
    fast_hz = retrace_rate(p);
    PushKey(SDL_KEYUP, SDLK_TAB);
    WaitFrames(p, 1);
    real_hz = retrace_rate(p);
    PushQuit();
    WaitFrames(p, 1);
  });
  // A program woken late at either end of the span skews the rate, so the bounds only tell
  // eight times apart from once.
  EXPECT_GT(fast_hz, 4 * 70.086);
  EXPECT_LT(fast_hz, 8 * 70.086 * 1.5);
  EXPECT_LT(real_hz, 2 * 70.086);
}

// Until the program first waits for the mouse (the banner and the intro, in the magazine) the
// title says how to hurry it along; a fresh start says it again.
TEST_F(WindowRun, TheTitleToldOfTheFastForwardUntilTheFirstWaitForTheMouse) {
  std::vector<std::string> titles;
  int runs = 0;
  const auto title = [&] { titles.push_back(SDL_GetWindowTitle(TheWindow())); };
  Run([&](Pc& p) {
    title();
    WaitFrames(p, 2);
    title();
    p.mouse().Reset();
    p.mouse().GetStatus();
    p.mouse().GetStatus();  // nothing new: the program waits for the mouse
    title();
    if (++runs == 1) {
      SDL_Event event{};
      event.type = SDL_DROPFILE;
      event.drop.file = SDL_strdup("dropped.exe");
      Push(event);
      WaitFrames(p, 2);
    }
    PushQuit();
    WaitFrames(p, 1);
  });
  const std::string watching = "PELKO: hold Tab to fast-forward";
  EXPECT_EQ(titles,
            (std::vector<std::string>{watching, watching, "PELKO", watching, watching, "PELKO"}));
}

// A scale whose window would not fit the display's usable area is lowered to the largest that
// fits, and stderr says so.
TEST_F(WindowRun, AScaleTooLargeForTheScreenIsLoweredToTheLargestThatFits) {
  options.scale = 5;
  SDL_Rect usable{};
  int width = 0, height = 0;
  testing::internal::CaptureStderr();
  Run([&](Pc& p) {
    SDL_GetDisplayUsableBounds(0, &usable);
    SDL_GetWindowSize(TheWindow(), &width, &height);
    PushQuit();
    WaitFrames(p, 1);
  });
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_LT(usable.w, 5 * 640) << "the offscreen display is large enough for scale 5";
  const int fits = std::min(usable.w / 640, usable.h / 480);
  EXPECT_EQ(width, 640 * fits);
  EXPECT_EQ(height, 480 * fits);
  EXPECT_EQ(said, "pelko: a 3200x2400 window (--scale 5) does not fit the screen's usable " +
                      std::to_string(usable.w) + "x" + std::to_string(usable.h) + "; opening " +
                      std::to_string(width) + "x" + std::to_string(height) + "\n");
}

// F12 saves what is seen, at 4:3; Shift+F12 the display's own pixels.
TEST_F(WindowRun, TheScreenshotKeysSaveThePictureAt4To3AndTheNativeFrame) {
  if (test::kWindows) {
    GTEST_SKIP() << "Windows keeps the pictures in its known folder, which no variable moves";
  }
  const auto home = test::FreshFolder();
  std::filesystem::create_directories(home / "config");
  std::filesystem::create_directories(home / "shots");
  std::ofstream(home / "config" / "user-dirs.dirs")
      << "XDG_PICTURES_DIR=\"" << (home / "shots").string() << "\"\n";
  const char* old_home = std::getenv("HOME");
  const std::string saved_home = old_home != nullptr ? old_home : "";
  test::SetVariable("HOME", home.string());
  test::SetVariable("XDG_CONFIG_HOME", (home / "config").string());
  Run([&](Pc& p) {
    p.vga().SetMode(kMode320x200x256);
    WaitFrames(p, 1);
    PushKey(SDL_KEYDOWN, SDLK_F12);
    PushKey(SDL_KEYDOWN, SDLK_F12, KMOD_LSHIFT);
    WaitFrames(p, 2);
    PushQuit();
    WaitFrames(p, 1);
  });
  test::SetVariable("HOME", saved_home);
  test::UnsetVariable("XDG_CONFIG_HOME");
  std::vector<std::pair<int, int>> sizes;
  for (const auto& entry : std::filesystem::directory_iterator(home / "shots"))
    sizes.push_back(PngSize(entry.path()));
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{320, 200}, {1600, 1200}}));
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace pelko::emu
