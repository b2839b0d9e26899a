// A whole headless run: the program first, then script commands whenever it blocks, and
// after its end the remaining lines against the screen it left.
#include "emu/headless/headless.h"

#include "emu/headless/headless_host.h"

namespace pelko::emu {
namespace {

// Connects the host for the run and disconnects it however the run ends.
class HostScope {
 public:
  HostScope(Pc& pc, Host* host) : pc_(pc) { pc_.SetHost(host); }
  ~HostScope() { pc_.SetHost(nullptr); }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  Pc& pc_;
};

}  // namespace

int RunHeadless(Pc& pc, const Script& script, const std::filesystem::path& shots_dir,
                const std::function<void(Pc&)>& program, std::ostream& out, std::ostream& err) {
  HeadlessHost host(script, shots_dir, out, err);
  HostScope scope(pc, &host);
  int status = 0;
  try {
    program(pc);
    status = pc.ended() ? pc.exit_code() : 0;
  } catch (const ProgramExit& exit) {
    status = exit.code;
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
