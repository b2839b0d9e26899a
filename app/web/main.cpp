// The magazine in a web page: the page writes the issue file into the program's file system
// and calls pelko_run; it calls pelko_stop to start afresh on another file, and tells the
// program of its canvas's size and of the fast-forward control.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "emu/pc.h"
#include "emu/web/canvas_picture.h"
#include "emu/web/page_calls.h"
#include "emu/web/web_backend.h"
#include "issue_format/bound_trailer.h"
#include "shell/shell.h"

namespace {

using namespace pelko;

// The frames of the latest run, for the page's tests of its speed.
const emu::Pc* latest_pc = nullptr;
uint64_t latest_frames = 0;

void RunProgram(emu::Pc& pc) {
  RunMagazine(pc);
}

}  // namespace

extern "C" {

// Runs the issue at issue_path with the DOS command tail; returns the exit status, or
// emu::kRunStoppedStatus when pelko_stop cut the run short. The page hears of the end
// (and of the console's text, where a start-up failure is told) before this returns.
EMSCRIPTEN_KEEPALIVE int pelko_run(const char* issue_path, const char* command_tail) {
  emu::PcConfig config;
  config.own_path = issue_path;
  config.command_tail = command_tail;
  std::ostringstream console;
  // The PC's memory is far larger than the stack.
  auto pc = std::make_unique<emu::Pc>(config, console);
  latest_pc = pc.get();
  const int status = emu::RunInPage(*pc, RunProgram);
  latest_frames = pc->frame();
  latest_pc = nullptr;
  if (status != emu::kRunStoppedStatus) pelko_report_end(status, console.str().c_str());
  return status;
}

EMSCRIPTEN_KEEPALIVE void pelko_stop() {
  emu::StopRunInPage();
}

// The retraces begun in the run in progress, or in the latest one.
EMSCRIPTEN_KEEPALIVE double pelko_frame_count() {
  return static_cast<double>(latest_pc != nullptr ? latest_pc->frame() : latest_frames);
}

// The largest file the program plays: the page refuses a download past it.
EMSCRIPTEN_KEEPALIVE double pelko_largest_file_size() {
  return static_cast<double>(kLargestBoundFileSize);
}

// The canvas's backing store is now width x height: the screen is scaled to it again.
EMSCRIPTEN_KEEPALIVE void pelko_set_output_size(int width, int height) {
  emu::PageCanvas().Resize(width, height);
}

// whole: the picture at the largest whole multiple of 640x480 that fits, black around it.
EMSCRIPTEN_KEEPALIVE void pelko_set_whole_multiple(int whole) {
  emu::PageCanvas().SetFit(whole != 0 ? emu::PictureFit::kWholeMultiple
                                      : emu::PictureFit::kLargest);
}

// The page's accessible layer: choice index of the screen told as number screen is clicked.
EMSCRIPTEN_KEEPALIVE void pelko_choose(double screen, int index) {
  emu::ChooseInPage(static_cast<uint64_t>(screen), index);
}

// The page's accessible layer: "back", the right button.
EMSCRIPTEN_KEEPALIVE void pelko_back() {
  emu::GoBackInPage();
}

// The reader chose to skip the intro (the page offers it under reduced motion).
EMSCRIPTEN_KEEPALIVE void pelko_skip_intro() {
  emu::SkipIntroInPage();
}

// held: the page's fast-forward control or its key is held down.
EMSCRIPTEN_KEEPALIVE void pelko_set_fast_forward(int held) {
  emu::SetFastForwardInPage(held != 0);
}

}  // extern "C"
