// The program's entry point.
#pragma once

namespace pelko {

struct Magazine;

namespace emu {
class Pc;
}

// Runs the whole issue on the PC; returns only through the DOS terminate call (ProgramExit).
[[noreturn]] void RunMagazine(emu::Pc& pc);
// The same run on a Magazine that the caller holds, so that a harness can watch its records.
[[noreturn]] void RunMagazineIn(Magazine& m);

}  // namespace pelko
