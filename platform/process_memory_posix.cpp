// From Linux's /proc/self/status: VmRSS (resident now) and VmHWM (the peak).
#include <fstream>
#include <string>

#include "platform/process_memory.h"

namespace pelko::platform {
namespace {

long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return 0;
}

}  // namespace

long ResidentKb() {
  return StatusKb("VmRSS");
}
long PeakResidentKb() {
  return StatusKb("VmHWM");
}

}  // namespace pelko::platform
