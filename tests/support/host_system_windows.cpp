#include <windows.h>

#include <cstdlib>

#include "tests/support/host_system.h"

namespace pelko::test {

void SetVariable(const std::string& name, const std::string& value) {
  _putenv_s(name.c_str(), value.c_str());
}

// An empty value removes the variable.
void UnsetVariable(const std::string& name) {
  _putenv_s(name.c_str(), "");
}

std::optional<std::string> EndlessFile() {
  return std::nullopt;
}

bool MakeFifo(const std::string&) {
  return false;
}

unsigned long ProcessId() {
  return GetCurrentProcessId();
}

unsigned SetFileCreationMask(unsigned) {
  return 0;
}

}  // namespace pelko::test
