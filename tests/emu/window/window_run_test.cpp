// Whole runs in the window backend on SDL's offscreen video driver (no display needed):
// retraces paced by the host clock, every button change handed to the program, the pointer
// mapped onto the driver's ranges, and the ways a run ends.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "emu/pc.h"
#include "emu/window/window_backend.h"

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
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }

  int Run(const std::function<void(Pc&)>& program) {
    return RunInWindow(pc, WindowOptions{/*scale=*/1, /*fullscreen=*/false}, program);
  }

  std::ostringstream console;
  Pc pc{PcConfig{}, console};
};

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

// After the program ends, its last screen stays up until the user closes the window; the
// run then reports the program's exit code, and a capture of the window can be asked for.
TEST_F(WindowRun, KeepsTheFinalScreenUntilClosedAndReturnsTheExitCode) {
  const auto capture = std::filesystem::temp_directory_path() / "pelko_window_run_test.png";
  std::filesystem::remove(capture);
  setenv("PELKO_WINDOW_CAPTURE", capture.c_str(), 1);
  std::atomic<bool> run_over{false};
  std::thread closer([&] {
    while (!run_over) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);  // ignored while SDL is not running
    }
  });
  const auto start = steady_clock::now();
  const int status = Run([](Pc& p) { p.dos().Terminate(3); });
  const double seconds = std::chrono::duration<double>(steady_clock::now() - start).count();
  run_over = true;
  closer.join();
  unsetenv("PELKO_WINDOW_CAPTURE");

  EXPECT_EQ(status, 3);
  EXPECT_GE(seconds, 0.15);
  // A PNG of the window's 640x480 picture: the signature, then IHDR's big-endian size.
  std::ifstream png(capture, std::ios::binary);
  std::vector<unsigned char> head(24);
  ASSERT_TRUE(png.read(reinterpret_cast<char*>(head.data()), head.size()));
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 640);
  EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 480);
  std::filesystem::remove(capture);
}

}  // namespace
}  // namespace pelko::emu
