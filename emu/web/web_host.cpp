// The web backend's host: sleeping in the page, the canvas, the page's controls.
#include "emu/web/web_host.h"

#include "emu/web/canvas_picture.h"
#include "emu/web/page_calls.h"

namespace pelko::emu {

void PageControls::RequestStop() {
  stop_requested_ = true;
  pelko_wake();
}

void PageControls::HoldFastForward(bool held) {
  fast_forward_held_ = held;
  pelko_wake();
}

void PageControls::Choose(uint64_t screen, int index) {
  choices_.push_back({screen, index});
  pelko_wake();
}

bool PageControls::DeliverChoices(Pc& pc) {
  if (choices_.empty()) return false;
  for (const Choice& choice : choices_) {
    if (choice.index == kBack) {
      ClickBack(pc.mouse());
      continue;
    }
    const std::vector<ScreenChoice>& shown = pc.description().choices;
    if (choice.screen != pc.descriptions() || choice.index < 0 ||
        choice.index >= static_cast<int>(shown.size())) {
      continue;  // asked of a screen that has gone
    }
    ClickAt(pc.mouse(), PointOf(shown[choice.index]), kMouseLeft);
  }
  choices_.clear();
  return true;
}

void PageControls::SkipIntro() {
  skip_intro_ = true;
  pelko_wake();
}

PageControls& ThePageControls() {
  static PageControls controls;
  return controls;
}

WebHost::WebHost(PointerInput& input, PageControls& controls)
    : input_(input), controls_(controls), loop_(*this, 0) {}

void WebHost::WaitForRetrace(Pc& pc) {
  loop_.PassTime(pc, WaitFor::kRetrace);
}

void WebHost::WaitForMouse(Pc& pc) {
  loop_.PassTime(pc, WaitFor::kRetraceOrInput);
}

// The page's controls are looked at with its pointer input: both wake a sleeping run.
bool WebHost::TakeEvents(Pc& pc) {
  if (controls_.stop_requested()) throw HostStop(StopReason::kFreshStart);
  loop_.SetFastForward(controls_.fast_forward_held());
  if (controls_.TakeSkipIntro()) loop_.SkipToInput();
  TellNewScreen(pc);
  const bool chosen = controls_.DeliverChoices(pc);
  return input_.Deliver(pc) || chosen;
}

// A background tab's timers come later still; pointer input and the controls end a sleep sooner.
void WebHost::Sleep(Pc& /*pc*/, const Wake& wake) {
  pelko_sleep(TimerMilliseconds(wake, Clock::now()));
}

void WebHost::Present(Pc& pc, bool changed) {
  if (changed) Show(pc, /*with_cursors=*/true);
}

void WebHost::ProgramEnded(Pc& pc, int /*exit_code*/) {
  TellNewScreen(pc);
  Show(pc, /*with_cursors=*/false);
}

void WebHost::TellNewScreen(const Pc& pc) {
  if (pc.descriptions() == screens_told_) return;
  screens_told_ = pc.descriptions();
  pelko_describe(DescriptionJson(pc.description()).c_str(), static_cast<double>(screens_told_));
}

void WebHost::Show(Pc& pc, bool with_cursors) {
  CanvasPicture& canvas = PageCanvas();
  pc.RenderDisplay(canvas.frame(), with_cursors);
  const MouseDriver& mouse = pc.mouse();
  const MouseStatus pointer = mouse.position();
  canvas.Show({with_cursors && mouse.cursor_visible(), pointer.x, pointer.y});
}

}  // namespace pelko::emu
