// A whole headless run: the program first, then script commands whenever it blocks, and
// after its end the remaining lines against the screen it left.
#include "emu/headless/headless.h"

#include "emu/headless/headless_host.h"

namespace pelko::emu {

int RunHeadless(Pc& pc, const Script& script, const std::filesystem::path& shots_dir,
                const std::function<void(Pc&)>& program, std::ostream& out, std::ostream& err) {
  HeadlessHost host(script, shots_dir, out, err);
  HostAttachment attachment(pc, host);
  int status = 0;
  try {
    status = RunToExit(pc, program);
  } catch (const HeadlessStop& stop) {
    return stop.status;
  }
  try {
    host.RunRemaining(pc);
  } catch (const HeadlessStop& stop) {
    return stop.status;
  }
  return status;
}

}  // namespace pelko::emu
