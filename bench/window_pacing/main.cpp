// The intro in a real window on the host clock: how closely the retraces keep the mode's rate
// and how evenly they come. Run on a display (scripts/window-pacing runs it under Xvfb); the
// demo issue built beside the program is used unless another issue file is named.
//
//   window_pacing [ISSUE]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <vector>

#include "context/magazine.h"
#include "display/vga_operations.h"
#include "emu/pc.h"
#include "emu/vga.h"
#include "emu/window/renderer_choice.h"
#include "emu/window/window_host.h"
#include "input/mouse.h"
#include "overlay/overlay.h"
#include "present/intro.h"

namespace pelko {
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

// The bounce and scroll of the title: the intro's last 429 retraces.
constexpr size_t kBounceRetraces = 429;

void Report(const char* name, const Pacing& pacing) {
  std::cout << name << ": " << pacing.rate_hz << " Hz, 99th percentile jitter "
            << pacing.p99_jitter_ms << " ms, worst " << pacing.worst_jitter_ms << " ms, "
            << pacing.missed << " late\n";
}

struct IntroBeats {
  std::vector<Beat> retraces;
  std::vector<Beat> presented;
  double period = 0;  // of the intro's mode, in seconds
};

IntroBeats PlayIntro(const std::string& issue, bool hardware) {
  emu::PcConfig config;
  config.own_path = issue;
  std::ostringstream console;
  emu::Pc pc(config, console);
  emu::WindowHost window({}, hardware);
  TimedHost timed(window);
  pc.SetHost(&timed);
  std::vector<uint8_t> picture(kBufferSize), load(kBufferSize);
  Magazine m(pc);
  m.picture_buffer = picture;
  m.load_buffer = load;
  OpenOverlay(m);
  SetVideoMode(m, emu::kMode320x200x256);
  ResetMouse(m);
  Intro(m);
  pc.SetHost(nullptr);
  return {timed.retraces, timed.presented, pc.RetracePeriodSeconds()};
}

}  // namespace
}  // namespace pelko

int main(int argc, char** argv) {
  using namespace pelko;
  const std::string issue = argc > 1 ? argv[1] : PELKO_DEMO_ISSUE;
  // Probed before SDL opens the display: the probe's child must not share its connection.
  const bool hardware = emu::ProbeRendererSupport() == emu::RendererSupport::kHardware;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "window_pacing: " << SDL_GetError() << '\n';
    return 1;
  }
  const IntroBeats timed = PlayIntro(issue, hardware);
  SDL_Quit();
  const double period = timed.period;
  if (timed.retraces.size() <= kBounceRetraces) {
    std::cerr << "window_pacing: the intro of " << issue << " did not run\n";
    return 1;
  }
  const std::vector<Beat> bounce(timed.retraces.end() - kBounceRetraces, timed.retraces.end());
  std::cout << "mode rate: " << 1 / period << " Hz\n";
  Report("whole intro", Measure(timed.retraces, period));
  Report("bounce", Measure(bounce, period));
  // How evenly the presented frames reached the program; the display server's share of the
  // time shows here.
  Report("presented", Measure(timed.presented, period));
  return 0;
}
