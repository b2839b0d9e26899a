// One run in the page: the pointer listened to and the host attached for its length.
#include "emu/web/web_backend.h"

#include "emu/web/pointer_input.h"
#include "emu/web/web_host.h"

namespace pelko::emu {
namespace {

class HostAttachment {
 public:
  HostAttachment(Pc& pc, Host& host) : pc_(pc) { pc_.SetHost(&host); }
  ~HostAttachment() { pc_.SetHost(nullptr); }
  HostAttachment(const HostAttachment&) = delete;
  HostAttachment& operator=(const HostAttachment&) = delete;

 private:
  Pc& pc_;
};

}  // namespace

int RunInPage(Pc& pc, const std::function<void(Pc&)>& program) {
  ClearStopRequest();
  PointerInput input;
  WebHost host(input);
  HostAttachment attachment(pc, host);
  int status = 0;
  try {
    program(pc);
    status = pc.ended() ? pc.exit_code() : 0;
  } catch (const ProgramExit& exit) {
    status = exit.code;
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
