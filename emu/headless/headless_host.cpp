// Script commands against a blocked program. Virtual time: a frame passes only when the
// program waits for a retrace and the command in progress lets it (wait, idle, the end).
#include "emu/headless/headless_host.h"

#include <fstream>
#include <ostream>

#include "emu/headless/headless.h"
#include "emu/headless/shot.h"
#include "emu/headless/text_dump.h"

namespace pelko::emu {
namespace {

// Every command starts at phase 0.
constexpr int kCommandStarts = 0;
// The phase of `wait` once it has taken its count of frames.
constexpr int kWaitCounting = 1;
// The phases of `click`.
constexpr int kClickIdle = kCommandStarts;
constexpr int kClickPressed = 1;
constexpr int kClickReleased = 2;

}  // namespace

HeadlessHost::HeadlessHost(const Script& script, const std::filesystem::path& shots_dir,
                           std::ostream& out, std::ostream& err, bool describe)
    : script_(script),
      shots_dir_(shots_dir),
      out_(out),
      err_(err),
      echo_(describe ? &out : nullptr) {}

void HeadlessHost::WaitForRetrace(Pc& pc) {
  Drive(pc, Blocked::kOnRetrace);
}
void HeadlessHost::WaitForMouse(Pc& pc) {
  Drive(pc, Blocked::kOnMouse);
}

void HeadlessHost::Drive(Pc& pc, Blocked blocked) {
  echo_.Follow(pc);
  while (next_ < script_.commands.size()) {
    const Step step = Perform(pc, script_.commands[next_], blocked);
    if (step == Step::kResume) return;
    ++next_;
    phase_ = kCommandStarts;
    if (step == Step::kDoneResume) return;
  }
  // No more input: time runs on, but a wait for the mouse can never end.
  if (blocked == Blocked::kOnRetrace) {
    pc.BeginRetrace();
    return;
  }
  Stop(kHeadlessInputExhausted, nullptr,
       "the script has ended and the program waits for mouse input");
}

HeadlessHost::Step HeadlessHost::Perform(Pc& pc, const ScriptCommand& command, Blocked blocked) {
  switch (command.verb) {
    case ScriptVerb::kWait:
      return Wait(pc, command, blocked);
    case ScriptVerb::kIdle:
      return Idle(pc, command, blocked);
    case ScriptVerb::kClick:
    case ScriptVerb::kChoose:
    case ScriptVerb::kBack:
      return Click(pc, command, blocked);
    case ScriptVerb::kMove:
      pc.mouse().HostMove(command.x, command.y);
      return blocked == Blocked::kOnMouse ? Step::kDoneResume : Step::kNext;
    case ScriptVerb::kPress:
      return SetButtons(pc, held_ | command.buttons, blocked);
    case ScriptVerb::kRelease:
      return SetButtons(pc, 0, blocked);
    default:
      Record(pc, command);
      return Step::kNext;
  }
}

HeadlessHost::Step HeadlessHost::Wait(Pc& pc, const ScriptCommand& command, Blocked blocked) {
  if (phase_ == kCommandStarts) {
    frames_left_ = command.frames;
    phase_ = kWaitCounting;
  }
  if (blocked == Blocked::kOnMouse) {
    // The program waits for a click meanwhile: whole frames pass without it, so the last
    // retrace is over when it looks again and its next frame wait lasts a whole frame.
    for (; frames_left_ > 0; --frames_left_) pc.BeginRetrace();
    pc.EndRetrace();
    return Step::kNext;
  }
  if (frames_left_ == 0) return Step::kNext;
  pc.BeginRetrace();
  return --frames_left_ == 0 ? Step::kDoneResume : Step::kResume;
}

HeadlessHost::Step HeadlessHost::Idle(Pc& pc, const ScriptCommand& command, Blocked blocked) {
  if (held_ != 0) Stop(kHeadlessUsageError, &command, "idle while the script holds a button");
  if (blocked == Blocked::kOnMouse) return Step::kNext;
  pc.BeginRetrace();
  return Step::kResume;
}

HeadlessHost::Step HeadlessHost::Click(Pc& pc, const ScriptCommand& command, Blocked blocked) {
  if (phase_ == kClickIdle) {
    if (Idle(pc, command, blocked) == Step::kResume) return Step::kResume;
    const ChoicePoint point = ClickPoint(pc, command);
    pc.mouse().HostMove(point.x, point.y);
    held_ = command.buttons;
    pc.mouse().HostSetButtons(held_);
    phase_ = kClickPressed;
    return Step::kResume;
  }
  // Until the program has polled the change in flight, only a retrace wait can hold it up.
  if (pc.mouse().HasPendingChanges()) {
    if (blocked == Blocked::kOnRetrace) pc.BeginRetrace();
    return Step::kResume;
  }
  if (phase_ == kClickReleased) return Step::kNext;
  held_ = 0;
  pc.mouse().HostSetButtons(0);
  phase_ = kClickReleased;
  return Step::kResume;
}

// `click` names its point; `choose` the choice of the screen's description with that label,
// and `back` the pointer's own place.
ChoicePoint HeadlessHost::ClickPoint(const Pc& pc, const ScriptCommand& command) {
  if (command.verb == ScriptVerb::kClick) return {command.x, command.y};
  if (command.verb == ScriptVerb::kBack) return {pc.mouse().position().x, pc.mouse().position().y};
  const ScreenDescription& screen = pc.description();
  for (const ScreenChoice& choice : screen.choices) {
    if (choice.label == command.name) return PointOf(choice);
  }
  Stop(kHeadlessUsageError, &command,
       "no choice '" + command.name + "' on this screen (" + DescriptionLine(screen) + ")");
}

HeadlessHost::Step HeadlessHost::SetButtons(Pc& pc, uint16_t buttons, Blocked blocked) {
  held_ = buttons;
  pc.mouse().HostSetButtons(buttons);
  return blocked == Blocked::kOnMouse ? Step::kDoneResume : Step::kNext;
}

void HeadlessHost::Record(Pc& pc, const ScriptCommand& command) {
  switch (command.verb) {
    case ScriptVerb::kShot:
      Shot(pc, command);
      break;
    case ScriptVerb::kText:
      Text(pc, command);
      break;
    case ScriptVerb::kFrames:
      out_ << "frames " << pc.frame() << '\n' << std::flush;
      break;
    default:
      break;
  }
}

void HeadlessHost::Shot(Pc& pc, const ScriptCommand& command) {
  const std::filesystem::path path = shots_dir_ / (command.name + ".png");
  if (!WriteShot(pc, path)) Stop(kHeadlessUsageError, &command, "cannot write " + path.string());
}

void HeadlessHost::Text(Pc& pc, const ScriptCommand& command) {
  if (pc.vga().mode() != kModeText80x25) {
    Stop(kHeadlessUsageError, &command, "text needs the text mode; the display is in graphics");
  }
  const std::filesystem::path path = shots_dir_ / (command.name + ".txt");
  std::ofstream file(path, std::ios::binary);
  file << TextScreenDump(pc.vga());
  if (!file.flush()) Stop(kHeadlessUsageError, &command, "cannot write " + path.string());
}

void HeadlessHost::ProgramEnded(Pc& pc, int /*exit_code*/) {
  echo_.Follow(pc);
  for (; next_ < script_.commands.size(); ++next_) Record(pc, script_.commands[next_]);
}

void HeadlessHost::Stop(int status, const ScriptCommand* command, const std::string& message) {
  err_ << "pelko: ";
  if (command != nullptr) err_ << "script line " << command->line << ": ";
  err_ << message << '\n' << std::flush;
  throw HostStop(StopReason::kInterrupted, status);
}

}  // namespace pelko::emu
