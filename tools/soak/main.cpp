// pelko-soak: the whole magazine headless on virtual time under a long run of seeded random
// clicks over menus, the reader and pictures, checking the run's invariants at every wait and
// that memory stays flat; prints its figures at the end. Exit status 1 names a broken invariant.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "context/magazine.h"
#include "display/vga_operations.h"
#include "emu/mouse_driver.h"
#include "emu/pc.h"
#include "emu/vga.h"
#include "issue_format/menu_tree_check.h"
#include "platform/process_memory.h"
#include "present/reader.h"
#include "shell/shell.h"

namespace {

using namespace pelko;

constexpr int kCursorShown = 0;
constexpr int kCursorHidden = -1;
constexpr int kMenuWidth = 320;  // a menu's x is the driver's halved
constexpr int kMenuHeight = 200;
// Clicks before memory is first measured: every kind of screen has been built by then.
constexpr uint64_t kWarmUpClicks = 2000;
constexpr long kMemorySlackKb = 4096;

struct BrokenInvariant {
  std::string what;
};
struct SoakDone {};

struct Figures {
  uint64_t clicks = 0;
  uint64_t frames = 0;
  uint64_t runs = 0;
  uint64_t reader_clicks = 0;
  uint64_t menu_clicks = 0;
  uint64_t picture_clicks = 0;  // in the picture viewer, which hides the cursor
  uint64_t off_label_clicks = 0;
  long warm_kb = 0;
};

// Checks the run at every wait and answers each wait for the mouse with the next step of a
// random click: move and press, then release.
class SoakHost : public emu::Host {
 public:
  SoakHost(uint64_t clicks, uint32_t seed, Figures& figures)
      : clicks_(clicks), random_(seed), figures_(figures) {}

  void Watch(Magazine* m) { m_ = m; }

  void WaitForRetrace(emu::Pc& pc) override {
    CheckAlways(pc);
    pc.BeginRetrace();
    ++figures_.frames;
  }

  void WaitForMouse(emu::Pc& pc) override {
    CheckAlways(pc);
    if (pressed_) {
      pc.mouse().HostSetButtons(0);
      pressed_ = false;
      return;
    }
    if (figures_.clicks == clicks_) throw SoakDone{};
    CheckAtClick(pc);
    Press(pc);
    ++figures_.clicks;
    // A short soak is measured half way.
    if (figures_.clicks == std::max<uint64_t>(1, std::min(kWarmUpClicks, clicks_ / 2))) {
      figures_.warm_kb = platform::ResidentKb();
    }
  }

 private:
  void Expect(bool holds, const std::string& what) const {
    if (!holds) {
      throw BrokenInvariant{what + " (click " + std::to_string(figures_.clicks) + ", run " +
                            std::to_string(figures_.runs) + ")"};
    }
  }

  // How deep the menus of the tree being served go: the built-in tree until start-up has put
  // the issue's own in its place.
  int DeepestMenu() {
    if (m_->menu.tree != measured_tree_) {
      measured_tree_ = m_->menu.tree;
      deepest_menu_ = menutree::MostMenusOpen(measured_tree_) - 1;
    }
    return deepest_menu_;
  }

  bool InReader(const emu::Pc& pc) const { return pc.vga().mode() == emu::kMode640x480x16; }

  void CheckAlways(const emu::Pc& pc) {
    const int deepest = DeepestMenu();
    Expect(m_->menu.depth <= deepest, "MenuDepth beyond " + std::to_string(deepest));
    const int counter = pc.mouse().cursor_counter();
    Expect(counter == kCursorShown || counter == kCursorHidden,
           "ShowCursor and HideCursor out of pairs");
    if (InReader(pc)) {
      Expect(m_->palette.upload_count == kReaderUploadCount, "the reader uploads 768 bytes");
    }
  }

  // The program waits for a press: in the reader with the cursor shown, in a menu (cursor
  // shown) or the picture viewer (hidden) with the whole palette uploaded.
  void CheckAtClick(const emu::Pc& pc) const {
    if (InReader(pc)) {
      Expect(pc.mouse().cursor_counter() == kCursorShown, "the reader waits with no cursor");
      CheckHistory();
    } else {
      Expect(m_->palette.upload_count == kFullUploadCount, "a menu uploads fewer than 768 bytes");
    }
  }

  void CheckHistory() const {
    const ReaderState& r = m_->reader;
    Expect(ReadHistory(*m_, 0) == 0, "the PageHistory's bottom entry is not 0");
    Expect(ReadHistory(*m_, r.history_top) == r.page_start,
           "the PageHistory's top is not PageStart");
    for (uint32_t i = 1; i <= r.history_top; ++i) {
      Expect(ReadHistory(*m_, i - 1) < ReadHistory(*m_, i), "the PageHistory does not rise");
    }
  }

  int Uniform(int below) { return static_cast<int>(random_() % static_cast<uint32_t>(below)); }

  // Mostly the left button, sometimes the right one, both, or the middle one.
  uint16_t Buttons(int right_percent) {
    const int roll = Uniform(100);
    if (roll < right_percent) return emu::kMouseRight;
    if (roll < right_percent + 5) return emu::kMouseLeft | emu::kMouseRight;
    if (roll < right_percent + 10) return emu::kMouseMiddle;
    return emu::kMouseLeft;
  }

  void Press(emu::Pc& pc) {
    int x, y, right_percent;
    const HotspotTable& spots = m_->menu.hotspots;
    if (InReader(pc)) {
      ++figures_.reader_clicks;
      // Mostly on the bar's band, where the page buttons are.
      const bool on_bar = Uniform(3) > 0;
      y = on_bar ? kClickBandTop + Uniform(kReaderHeight - kClickBandTop) : Uniform(kReaderHeight);
      x = Uniform(kReaderWidth);
      right_percent = 5;
    } else if (pc.mouse().cursor_counter() == kCursorShown && spots.count > 0 && Uniform(4) > 0) {
      ++figures_.menu_clicks;
      const int i = Uniform(spots.count);
      x = 2 * ((spots.left[i] + spots.right[i]) / 2);
      y = (spots.top[i] + spots.bottom[i]) / 2;
      right_percent = 10;
    } else {
      ++(pc.mouse().cursor_counter() == kCursorShown ? figures_.off_label_clicks
                                                     : figures_.picture_clicks);
      x = 2 * Uniform(kMenuWidth);
      y = Uniform(kMenuHeight);
      right_percent = 15;
    }
    pc.mouse().HostMove(x, y);
    pc.mouse().HostSetButtons(Buttons(right_percent));
    pressed_ = true;
  }

  const uint64_t clicks_;
  std::mt19937 random_;
  Figures& figures_;
  Magazine* m_ = nullptr;
  bool pressed_ = false;
  std::vector<uint8_t> measured_tree_;
  int deepest_menu_ = 0;
};

// Runs the magazine again and again (leaving the top menu ends a run) until the clicks are used.
void Soak(const std::string& issue, SoakHost& host, Figures& figures) {
  emu::PcConfig config;
  config.own_path = issue;
  config.command_tail = "/A";
  for (;;) {
    std::ostringstream console;
    emu::Pc pc(config, console);
    Magazine m(pc);
    host.Watch(&m);
    pc.SetHost(&host);
    ++figures.runs;
    try {
      RunMagazineIn(m);
    } catch (const emu::ProgramExit& exit) {
      if (exit.code != 0) throw BrokenInvariant{"the issue is refused: " + console.str()};
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Soaks the magazine headless under seeded random clicks", "pelko-soak"};
  app.allow_windows_style_options(false);  // a path such as /tmp/issue.exe is a path
  std::string issue;
  uint64_t clicks = 100000;
  uint32_t seed = 1995;
  app.add_option("--issue", issue, "the issue file")->required();
  app.add_option("--clicks", clicks, "how many clicks")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--seed", seed, "the random seed")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  Figures figures;
  SoakHost host(clicks, seed, figures);
  const auto start = std::chrono::steady_clock::now();
  try {
    Soak(issue, host, figures);
  } catch (const SoakDone&) {
  } catch (const BrokenInvariant& broken) {
    std::cerr << "pelko-soak: seed " << seed << ": " << broken.what << '\n';
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long end_kb = platform::ResidentKb();
  std::cout << "clicks " << figures.clicks << " (menu labels " << figures.menu_clicks
            << ", elsewhere in menus " << figures.off_label_clicks << ", reader "
            << figures.reader_clicks << ", pictures " << figures.picture_clicks << "), runs "
            << figures.runs << ", frames " << figures.frames << ", seconds " << seconds
            << ", resident KB after warm-up " << figures.warm_kb << ", at the end " << end_kb
            << ", peak " << std::max({platform::PeakResidentKb(), figures.warm_kb, end_kb}) << '\n';
  if (end_kb > figures.warm_kb + kMemorySlackKb) {
    std::cerr << "pelko-soak: memory grew from " << figures.warm_kb << " KB to " << end_kb
              << " KB\n";
    return 1;
  }
  return 0;
}
