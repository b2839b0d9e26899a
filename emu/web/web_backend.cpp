// One run in the page: the pointer listened to and the host attached for its length.
#include "emu/web/web_backend.h"

#include "emu/web/pointer_input.h"
#include "emu/web/web_host.h"

namespace pelko::emu {

int RunInPage(Pc& pc, const Program& program) {
  ClearStopRequest();
  PointerInput input;
  WebHost host(input);
  const RunOutcome outcome = Run(pc, host, program);
  return outcome.fresh_start() ? kRunStoppedStatus : outcome.status();
}

void StopRunInPage() {
  RequestStop();
}

void SetFastForwardInPage(bool held) {
  HoldFastForward(held);
}

}  // namespace pelko::emu
