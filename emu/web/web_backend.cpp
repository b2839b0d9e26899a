// One run in the page: the pointer listened to and the host attached for its length.
#include "emu/web/web_backend.h"

#include "emu/web/pointer_input.h"
#include "emu/web/web_host.h"

namespace pelko::emu {

int RunInPage(Pc& pc, const std::function<void(Pc&)>& program) {
  ClearStopRequest();
  PointerInput input;
  WebHost host(input);
  HostAttachment attachment(pc, host);
  int status = 0;
  try {
    status = RunToExit(pc, program);
  } catch (const RunStopped&) {
    return kRunStoppedStatus;
  }
  host.ShowFinalScreen(pc);
  return status;
}

void StopRunInPage() {
  RequestStop();
}

}  // namespace pelko::emu
