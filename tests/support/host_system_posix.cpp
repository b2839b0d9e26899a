/*
 * Answers the tests' host questions with plain POSIX calls, each function standing alone and
 * keeping no state, though the variables and the mask it sets hold for the whole process.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/host_system.h"

namespace pelko::test {

void SetVariable(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

void UnsetVariable(const std::string& name) {
  unsetenv(name.c_str());
}

std::optional<std::string> EndlessFile() {
  return "/dev/zero";
}

// Also false when something already exists at path.
bool MakeFifo(const std::string& path) {
  return mkfifo(path.c_str(), 0600) == 0;
}

unsigned long ProcessId() {
  return static_cast<unsigned long>(getpid());
}

unsigned SetFileCreationMask(unsigned mask) {
  return umask(static_cast<mode_t>(mask));
}

}  // namespace pelko::test
