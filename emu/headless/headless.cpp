// A whole headless run: the program first, then script commands whenever it blocks, and
// after its end the remaining lines against the screen it left.
#include "emu/headless/headless.h"

#include "emu/backend/click_player.h"
#include "emu/headless/headless_host.h"

namespace pelko::emu {

int RunHeadless(Pc& pc, const Script& script, const std::filesystem::path& shots_dir,
                const Program& program, std::ostream& out, std::ostream& err, bool describe,
                const Opening& opening) {
  HeadlessHost host(script, shots_dir, out, err, describe);
  return RunFrom(pc, host, program, opening).status();
}

}  // namespace pelko::emu
