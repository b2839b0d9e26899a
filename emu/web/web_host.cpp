// The web backend's host: retraces on the browser's clock, sleeping in the page, the canvas.
#include "emu/web/web_host.h"

#include <chrono>

#include "emu/web/canvas_picture.h"
#include "emu/web/page_calls.h"

namespace pelko::emu {
namespace {

constexpr int kUntilWoken = -1;
bool stop_requested = false;
bool fast_forward_held = false;

}  // namespace

void RequestStop() {
  stop_requested = true;
  pelko_wake();
}

void ClearStopRequest() {
  stop_requested = false;
}

void HoldFastForward(bool held) {
  fast_forward_held = held;
  pelko_wake();
}

WebHost::WebHost(PointerInput& input)
    : input_(input), clock_(RetraceClock::Clock::now()), pacer_(RetraceClock::Clock::now(), 0) {}

void WebHost::WaitForRetrace(Pc& pc) {
  PassTime(pc, WaitFor::kRetrace);
}

void WebHost::WaitForMouse(Pc& pc) {
  PassTime(pc, WaitFor::kRetraceOrInput);
}

// Sleeps in the page until the next retrace is due, then begins it (and any the page slept
// through: background tabs run timers late). A wait for the mouse also ends at pointer
// input, and at rest it sleeps until the text cursor's blink or sets no timer at all: the
// retraces it sleeps through are counted when it wakes.
void WebHost::PassTime(Pc& pc, WaitFor wait_for) {
  for (;;) {
    if (stop_requested) throw HostStop(StopReason::kFreshStart);
    FollowFastForward();
    const bool input = input_.Deliver(pc);
    if (BeginDueRetraces(pc)) return;
    if (input && wait_for == WaitFor::kRetraceOrInput) {
      PresentIfChanged(pc);  // the cursor follows the pointer at once
      return;
    }
    // What the program drew since the last retrace must not wait for the next input.
    if (wait_for == WaitFor::kRetraceOrInput) PresentIfChanged(pc);
    pelko_sleep(SleepMilliseconds(pc, wait_for));
  }
}

// The wait for the next retrace shrinks or stretches with the speed (RetraceClock::SetSpeed).
void WebHost::FollowFastForward() {
  const int speed = fast_forward_held ? kFastForwardSpeed : 1;
  if (speed == clock_.speed()) return;
  clock_.SetSpeed(RetraceClock::Clock::now(), speed);
}

bool WebHost::BeginDueRetraces(Pc& pc) {
  const int due = clock_.TakeDue(RetraceClock::Clock::now(), pc.RetracePeriodSeconds());
  if (due == 0) return false;
  for (int i = 0; i < due; ++i) pc.BeginRetrace();
  PresentIfChanged(pc);
  return true;
}

int WebHost::SleepMilliseconds(const Pc& pc, WaitFor wait_for) const {
  const Wake wake = WakeTime({.wait_for = wait_for,
                              .display_pending = pc.DisplayChangePending(),
                              .retraces_until_blink = pc.RetracesUntilBlink(),
                              .next_retrace = clock_.next_due(),
                              .retrace_period_seconds = pc.RetracePeriodSeconds(),
                              .speed = clock_.speed()});
  if (!wake.at) return kUntilWoken;
  const auto left = *wake.at - RetraceClock::Clock::now();
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

// At most one present a refresh of the display: fast-forwarded retraces come far quicker. What
// is left out stays pending, so the wait ends at the next retrace to show it.
void WebHost::PresentIfChanged(Pc& pc) {
  if (!pc.DisplayChangePending() || !pacer_.TakeSlot(RetraceClock::Clock::now())) return;
  if (pc.TakeDisplayChanged()) Show(pc, /*with_cursors=*/true);
}

void WebHost::ProgramEnded(Pc& pc, int /*exit_code*/) {
  Show(pc, /*with_cursors=*/false);
}

void WebHost::Show(Pc& pc, bool with_cursors) {
  CanvasPicture& canvas = PageCanvas();
  pc.RenderDisplay(canvas.frame(), with_cursors);
  const MouseDriver& mouse = pc.mouse();
  const MouseStatus pointer = mouse.position();
  canvas.Show({with_cursors && mouse.cursor_visible(), pointer.x, pointer.y});
}

}  // namespace pelko::emu
