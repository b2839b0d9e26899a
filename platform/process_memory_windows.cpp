// From the process's working set, as Windows counts it.
#include <windows.h>
// psapi.h needs windows.h first
#include <psapi.h>

#include "platform/process_memory.h"

namespace pelko::platform {
namespace {

PROCESS_MEMORY_COUNTERS Counters() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return {};
  return counters;
}

}  // namespace

long ResidentKb() {
  return static_cast<long>(Counters().WorkingSetSize / 1024);
}
long PeakResidentKb() {
  return static_cast<long>(Counters().PeakWorkingSetSize / 1024);
}

}  // namespace pelko::platform
