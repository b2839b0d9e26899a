// The failure exit: the message on the console, then back to DOS with a failure status.
#include "context/program_exit.h"

#include "context/magazine.h"

namespace pelko {
namespace {

constexpr uint8_t kFailureExitCode = 1;

}  // namespace

void PrintAndExit(Magazine& m, const uint8_t* message) {
  m.pc.dos().PrintString(message);
  m.pc.dos().Terminate(kFailureExitCode);
}

}  // namespace pelko
