// The intro in a real window on the host clock (run with PELKO_WINDOW_TIMING=1 on a display,
// e.g. under xvfb-run): the retraces must keep the mode's rate and come evenly.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#include "display/vga_operations.h"
#include "emu/pc.h"
#include "emu/vga.h"
#include "emu/window/renderer_choice.h"
#include "emu/window/window_host.h"
#include "input/mouse.h"
#include "present/intro.h"
#include "shell/magazine.h"
#include "tests/support/test_issue.h"

namespace pelko::test {
namespace {

using Clock = std::chrono::steady_clock;

struct Beat {
  uint64_t frame;
  Clock::time_point at;
};

// Passes every wait on to the window's host and notes when each retrace began, and when it
// reached the program after its frame was presented.
class TimedHost : public emu::Host {
 public:
  explicit TimedHost(emu::WindowHost& inner) : inner_(inner) {}
  void WaitForRetrace(emu::Pc& pc) override {
    inner_.WaitForRetrace(pc);
    retraces.push_back({pc.frame(), inner_.last_retrace_at()});
    presented.push_back({pc.frame(), Clock::now()});
  }
  void WaitForMouse(emu::Pc& pc) override { inner_.WaitForMouse(pc); }

  std::vector<Beat> retraces;
  std::vector<Beat> presented;

 private:
  emu::WindowHost& inner_;
};

struct Pacing {
  double rate_hz = 0;
  double p99_jitter_ms = 0;
  double worst_jitter_ms = 0;
  size_t missed = 0;  // retraces that reached the program together with the one before
};

Pacing Measure(const std::vector<Beat>& beats, double period_s) {
  Pacing pacing;
  std::vector<double> jitter_ms;
  for (size_t i = 1; i < beats.size(); ++i) {
    const uint64_t frames = beats[i].frame - beats[i - 1].frame;
    if (frames != 1) {
      pacing.missed += frames > 1 ? frames - 1 : 0;
      continue;
    }
    const double seconds = std::chrono::duration<double>(beats[i].at - beats[i - 1].at).count();
    jitter_ms.push_back(std::abs(seconds - period_s) * 1000);
  }
  const double span = std::chrono::duration<double>(beats.back().at - beats.front().at).count();
  pacing.rate_hz = static_cast<double>(beats.back().frame - beats.front().frame) / span;
  std::sort(jitter_ms.begin(), jitter_ms.end());
  pacing.p99_jitter_ms = jitter_ms[jitter_ms.size() * 99 / 100];
  pacing.worst_jitter_ms = jitter_ms.back();
  return pacing;
}

TEST(IntroInWindow, RetracesKeepTheirRateAndComeEvenly) {
  if (std::getenv("PELKO_WINDOW_TIMING") == nullptr) GTEST_SKIP() << "set PELKO_WINDOW_TIMING";
  const bool hardware = emu::HasHardwareRenderer();
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  std::vector<Beat> beats, presented;
  double period = 0;
  {
    emu::PcConfig config;
    config.own_path = TestIssuePath().string();
    std::ostringstream console;
    emu::Pc pc(config, console);
    emu::WindowHost window({}, hardware);
    TimedHost timed(window);
    pc.SetHost(&timed);
    std::vector<uint8_t> picture(65536), load(65536);
    Magazine m(pc);
    m.picture_buffer = picture;
    m.load_buffer = load;
    OpenOverlay(m);
    SetVideoMode(m, emu::kMode320x200x256);
    ResetMouse(m);
    period = pc.RetracePeriodSeconds();
    Intro(m);
    pc.SetHost(nullptr);
    beats = timed.retraces;
    presented = timed.presented;
  }
  SDL_Quit();
  // The title's bounce and scroll: the last 429 retraces.
  ASSERT_GT(beats.size(), 429u);
  const std::vector<Beat> bounce(beats.end() - 429, beats.end());
  const std::pair<const char*, const std::vector<Beat>*> parts[] = {{"whole intro", &beats},
                                                                    {"bounce", &bounce}};
  for (const auto& [name, part] : parts) {
    const Pacing pacing = Measure(*part, period);
    std::cout << name << ": " << pacing.rate_hz << " Hz, 99th percentile jitter "
              << pacing.p99_jitter_ms << " ms, worst " << pacing.worst_jitter_ms << " ms, "
              << pacing.missed << " late\n";
    EXPECT_NEAR(pacing.rate_hz, 1 / period, 0.005 / period) << name;
    EXPECT_LT(pacing.p99_jitter_ms, 2.0) << name;
  }
  // How evenly the presented frames reached the program; the display server's share of the
  // time shows here, so it is reported, not judged.
  const Pacing shown = Measure(presented, period);
  std::cout << "presented: 99th percentile jitter " << shown.p99_jitter_ms << " ms, worst "
            << shown.worst_jitter_ms << " ms\n";
}

}  // namespace
}  // namespace pelko::test
