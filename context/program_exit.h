// The program's way out on a failure.
#pragma once

#include <cstdint>

namespace pelko {

struct Magazine;

// Prints a '$'-terminated message and ends the program with exit status 1: a failure is
// never reported as success.
[[noreturn]] void PrintAndExit(Magazine& m, const uint8_t* message);

}  // namespace pelko
