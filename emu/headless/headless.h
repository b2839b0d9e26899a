// The headless backend: the program on virtual time, input from a script, shots to files.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>

#include "emu/backend/click_player.h"
#include "emu/backend/run.h"
#include "emu/headless/script.h"
#include "emu/pc.h"

namespace pelko::emu {

// Exit statuses of the harness itself.
inline constexpr int kHeadlessUsageError = 2;      // a bad script, or a command that cannot run
inline constexpr int kHeadlessInputExhausted = 3;  // the program waits for input after the script

// Runs program on pc under the script, which begins once the opening's clicks have been played.
// Returns the program's exit status, or one of the harness's own; "frames N" goes to out, and
// with describe each new screen's description in one line (`--describe`); the harness's
// messages go to err.
int RunHeadless(Pc& pc, const Script& script, const std::filesystem::path& shots_dir,
                const Program& program, std::ostream& out, std::ostream& err, bool describe = false,
                const Opening& opening = std::nullopt);

}  // namespace pelko::emu
