// The magazine in a web page: the page hands over the issue file as its bytes arrive
// (Module.pelkoIssue) and calls pelko_run; it calls pelko_stop to start afresh on another file,
// and tells the program of its canvas's size and of the fast-forward control. Once the whole
// issue is there it may ask for a place to open at (pelko_find_place) and what language the
// issue is written in (pelko_issue_language); it asks where the reader is
// (pelko_current_place) and where an issue built again opens (pelko_reopening_place).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "emu/backend/click_player.h"
#include "emu/console_out.h"
#include "emu/pc.h"
#include "emu/web/canvas_picture.h"
#include "emu/web/page_calls.h"
#include "emu/web/page_issue.h"
#include "emu/web/web_backend.h"
#include "issue_format/bound_trailer.h"
#include "issue_format/edition_pages.h"
#include "issue_format/issue_entries.h"
#include "issue_format/issue_places.h"
#include "issue_format/issue_words.h"
#include "shell/shell.h"

namespace {

using namespace pelko;

// The frames of the latest run, for the page's tests of its speed.
const emu::Pc* latest_pc = nullptr;
uint64_t latest_frames = 0;

void RunProgram(emu::Pc& pc) {
  RunMagazine(pc);
}

// The tree of the issue that pelko_find_place read, the clicks to the place it found, and the
// follower of the run that plays it, made once both are there, which has taken the first
// clicks_followed of the clicks the program has seen.
std::optional<places::PlaceTree> place_tree;
emu::Opening opening;
std::optional<places::PlaceFollower> follower;
size_t clicks_followed = 0;
// The reader's place when the latest run ended or was stopped, if the follower knew one.
std::optional<places::Place> stopped_at;
// The bytes of the issue whose tree pelko_find_place read: the issue before, when one is built
// again.
std::vector<uint8_t> issue_read;

// The page's issue, every byte of which has arrived.
std::vector<uint8_t> IssueBytes() {
  emu::PageIssue& issue = emu::ThePageIssue();
  std::vector<uint8_t> bytes(issue.Size());
  bytes.resize(issue.ReadAt(0, bytes));
  return bytes;
}

// The page's issue as it stands: the bytes that have arrived, zeros for those on their way.
std::vector<uint8_t> IssueAsItStands() {
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max(pelko_issue_size(), 0.0)));
  pelko_issue_copy(bytes.data());
  return bytes;
}

// The page's issue as the program's start reads its words entry (the code page of its texts):
// as it stands, which holds them once its first and last bytes have arrived where it keeps its
// own entries at its end, as every issue built by pelko-issue does; else all of it, once it has
// arrived. None when the page stops the run meanwhile.
std::optional<IssueEntries> EntriesWithWords() {
  IssueEntries standing(IssueAsItStands());
  if (standing.fault().empty() &&
      (!standing.Used(kIssueWordsSlot) || standing.Expanded(kIssueWordsSlot).damage.empty())) {
    return standing;
  }
  if (!emu::ThePageIssue().WaitForAll()) return std::nullopt;
  return IssueEntries(IssueBytes());
}

emu::Opening OpeningOf(const std::vector<places::ClickPoint>& clicks) {
  std::vector<emu::ChoicePoint> points;
  for (const places::ClickPoint& click : clicks) points.push_back({click.x, click.y});
  return points;
}

// The follower of the run in progress, having taken every click the program has taken; none
// when no place is known (no run, no tree read, or the menus left).
const places::PlaceFollower* Followed() {
  if (latest_pc == nullptr || !place_tree) return nullptr;
  if (!follower) follower.emplace(*place_tree);
  const std::vector<emu::SeenClick>& clicks = latest_pc->mouse().seen_clicks();
  for (; clicks_followed < clicks.size(); ++clicks_followed) {
    const emu::SeenClick& click = clicks[clicks_followed];
    follower->TakeClick((click.buttons & emu::kMouseRight) != 0, click.x, click.y);
  }
  return follower->ended() ? nullptr : &*follower;
}

std::string fault;          // what pelko_find_place returns
std::string current_place;  // what pelko_current_place and pelko_edition_page return
std::string language;       // what pelko_issue_language returns

}  // namespace

extern "C" {

// Reads the tree of the page's issue, once all of it has arrived, and, if open, finds the place
// that path names for the next pelko_run to open at (else the run starts as a reader starts it,
// and path is not read; "" is the top menu). Returns why the place cannot be opened, or "".
// Called during a run too, whose places are then followed from its first click.
EMSCRIPTEN_KEEPALIVE const char* pelko_find_place(int open, const char* path) {
  fault.clear();
  opening.reset();
  follower.reset();
  clicks_followed = 0;
  place_tree.reset();
  try {
    issue_read = IssueBytes();
    place_tree = places::ReadPlaceTree(issue_read);
    if (open != 0)
      opening = OpeningOf(places::ClicksTo(*place_tree, places::FindPlace(*place_tree, path)));
  } catch (const places::PlaceError& error) {
    fault = error.what();
  }
  return fault.c_str();
}

// Runs the page's issue as the program's file at issue_path with the DOS command tail, from the
// place pelko_find_place found for it; returns the exit status, or emu::kRunStoppedStatus when
// pelko_stop cut the run short. The page hears of the end (and of the console's text, where a
// start-up failure is told) before this returns.
EMSCRIPTEN_KEEPALIVE int pelko_run(const char* issue_path, const char* command_tail) {
  emu::PcConfig config;
  config.own_path = issue_path;
  config.own_file = &emu::ThePageIssue();
  config.command_tail = command_tail;
  const std::optional<IssueEntries> words = EntriesWithWords();
  if (!words) return emu::kRunStoppedStatus;
  config.code_page = IssueTextCodePage(*words);
  emu::ConsoleText console;
  // The PC's memory is far larger than the stack.
  auto pc = std::make_unique<emu::Pc>(config, console);
  latest_pc = pc.get();
  clicks_followed = 0;
  follower.reset();
  const emu::Opening run_opening = std::move(opening);
  opening.reset();
  stopped_at.reset();
  const int status = emu::RunInPage(*pc, RunProgram, run_opening);
  if (const places::PlaceFollower* followed = Followed()) stopped_at = followed->place();
  follower.reset();
  latest_frames = pc->frame();
  latest_pc = nullptr;
  if (status != emu::kRunStoppedStatus) pelko_report_end(status, console.text().c_str());
  return status;
}

// The path of the place the reader is at in the run in progress, from every click the program
// has taken since it began (those of the opening too); "\n" when no place is known.
EMSCRIPTEN_KEEPALIVE const char* pelko_current_place() {
  const places::PlaceFollower* followed = Followed();
  current_place = followed ? places::LabelPath(*place_tree, followed->place()) : "\n";
  return current_place.c_str();
}

// The web edition's page of that place ("menu-3.html"), or "" when no place is known.
EMSCRIPTEN_KEEPALIVE const char* pelko_edition_page() {
  const places::PlaceFollower* followed = Followed();
  current_place = followed ? places::EditionPageOf(*place_tree, followed->place()) : "";
  return current_place.c_str();
}

// Where the page's issue, built again after a save of its sources (the author's preview), opens
// for the reader of the latest run, of the issue whose tree pelko_find_place read before, at the
// place where it was stopped: that place, or the place of what the save changed alone
// (places::ReopeningPlace). "\n" when no place is known or either file cannot be read.
EMSCRIPTEN_KEEPALIVE const char* pelko_reopening_place() {
  current_place = "\n";
  try {
    if (stopped_at) {
      const places::Reopening reopening = places::ReopenIn(issue_read, *stopped_at, IssueBytes());
      current_place = places::LabelPath(reopening.tree, reopening.place);
    }
  } catch (const places::PlaceError&) {
  }
  return current_place.c_str();
}

// The BCP 47 tag of the language of the page's issue as it stands, which its words entry gives
// (an issue's own entries lie at its end, with the first bytes to arrive); the default language
// while those bytes are on their way.
EMSCRIPTEN_KEEPALIVE const char* pelko_issue_language() {
  language = IssueLanguage(IssueAsItStands());
  return language.c_str();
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
