// Runs the program in a window: SDL set up and torn down around one WindowHost.
#include "emu/window/window_backend.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "emu/backend/click_player.h"
#include "emu/backend/run.h"
#include "emu/window/renderer_choice.h"
#include "emu/window/window_host.h"
#include "emu/window/window_message.h"

namespace pelko::emu {

namespace {

// Asks what the display offers before SDL starts, then keeps one window open while a loop builds a
// PC for each issue and runs the program on it. A run that stops for a fresh start passes its new
// path and its old PC to the next turn; any other outcome ends the loop with its status. Fresh
// starts asked for in code arrive as SDL drop events, like the user's own.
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
  // Fresh starts get an empty Opening, so the given one serves the first run only.
  return RunInWindow(options, issue_path, make_pc, program, opening,
                     [](const std::string&, const Pc&) { return Opening(); });
}

int RunInWindow(const WindowOptions& options, const std::string& issue_path, const PcMaker& make_pc,
                const Program& program, const Opening& opening, const OpeningFor& opening_for) {
  const RendererSupport support = ProbeRendererSupport();
  if (support == RendererSupport::kNoDisplay) throw std::runtime_error(kNoDisplayMessage);
  // Declared before host, so the window is destroyed before SDL quits.
  SdlVideo video;
  if (VideoDriverShowsNothing()) throw std::runtime_error(kNoDisplayMessage);
  WindowHost host(options, support == RendererSupport::kHardware);
  std::string path = issue_path;
  std::unique_ptr<Pc> previous;
  for (;;) {
    // Must come before previous is reset, as opening_for reads the replaced PC.
    const Opening here = previous ? opening_for(path, *previous) : opening;
    std::unique_ptr<Pc> pc = make_pc(path);
    previous.reset();
    host.Attach(*pc);
    const RunOutcome outcome = RunFrom(*pc, host, program, here);
    if (!outcome.fresh_start()) {
      host.WriteCaptureIfAsked();
      return outcome.status();
    }
    path = outcome.stop->issue_path;
    previous = std::move(pc);
  }
}

void StartAfreshInWindow(const std::string& path) {
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  // HandleDrop releases this with SDL_free, so the copy must come from SDL's allocator.
  drop.drop.file = SDL_strdup(path.c_str());
  SDL_PushEvent(&drop);
  // HandleDrop ignores further files until a drop completes; without this event the next drop
  // would be lost.
  SDL_Event complete{};
  complete.type = SDL_DROPCOMPLETE;
  SDL_PushEvent(&complete);
}

void TellInWindowTitle(const std::string& words) {
  WindowTitleMessage().Tell(words);
}

}  // namespace pelko::emu
