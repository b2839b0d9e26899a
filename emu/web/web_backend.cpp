// One run in the page: the pointer listened to and the host attached for its length.
#include "emu/web/web_backend.h"

#include "emu/web/pointer_input.h"
#include "emu/web/web_host.h"

namespace pelko::emu {

int RunInPage(Pc& pc, const Program& program, const Opening& opening) {
  PageControls& controls = ThePageControls();
  controls.ClearStopRequest();
  PointerInput input;
  WebHost host(input, controls);
  const RunOutcome outcome = RunFrom(pc, host, program, opening);
  return outcome.fresh_start() ? kRunStoppedStatus : outcome.status();
}

void ChooseInPage(uint64_t screen, int index) {
  ThePageControls().Choose(screen, index);
}

void GoBackInPage() {
  ThePageControls().Choose(0, PageControls::kBack);
}

void SkipIntroInPage() {
  ThePageControls().SkipIntro();
}

void StopRunInPage() {
  ThePageControls().RequestStop();
}

void SetFastForwardInPage(bool held) {
  ThePageControls().HoldFastForward(held);
}

}  // namespace pelko::emu
