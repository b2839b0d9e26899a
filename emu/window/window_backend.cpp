// Runs the program in a window: SDL set up and torn down around one WindowHost.
#include "emu/window/window_backend.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "emu/backend/click_player.h"
#include "emu/backend/run.h"
#include "emu/window/renderer_choice.h"
#include "emu/window/window_host.h"

namespace pelko::emu {

namespace {

constexpr const char* kNoDisplayMessage = "cannot open a window (no display)";

// SDL's video and event subsystems for the length of one run. SDL also turns SIGINT
// (Ctrl+C in the terminal) into SDL_QUIT.
class SdlVideo {
 public:
  SdlVideo() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    }
  }
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace

int RunInWindow(const WindowOptions& options, const std::string& issue_path, const PcMaker& make_pc,
                const Program& program, const Opening& opening) {
  const RendererSupport support = ProbeRendererSupport();
  if (support == RendererSupport::kNoDisplay) throw std::runtime_error(kNoDisplayMessage);
  SdlVideo video;
  if (VideoDriverShowsNothing()) throw std::runtime_error(kNoDisplayMessage);
  WindowHost host(options, support == RendererSupport::kHardware);
  std::string path = issue_path;
  bool first = true;
  for (;;) {
    const std::unique_ptr<Pc> pc = make_pc(path);
    host.Attach(*pc);
    const RunOutcome outcome = RunFrom(*pc, host, program, first ? opening : std::nullopt);
    first = false;  // a dropped file starts as a reader starts it
    if (!outcome.fresh_start()) {
      host.WriteCaptureIfAsked();
      return outcome.status();
    }
    path = outcome.stop->issue_path;
  }
}

}  // namespace pelko::emu
