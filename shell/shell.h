// The program's entry point and its way back to DOS.
#pragma once

#include <cstdint>

namespace pelko {

struct Magazine;

namespace emu {
class Pc;
}

// Runs the whole issue on the PC; returns only through the DOS terminate call (ProgramExit).
[[noreturn]] void RunMagazine(emu::Pc& pc);

// Prints a '$'-terminated message and ends the program with exit status 1: a failure is
// never reported as success.
[[noreturn]] void PrintAndExit(Magazine& m, const uint8_t* message);

}  // namespace pelko
