// The running program's file on Linux: the kernel's link to it.
#include <unistd.h>

#include "platform/running_program.h"

namespace pelko::platform {

std::filesystem::path RunningProgram() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self;
}

std::filesystem::path ProgramFileName(const std::string& name) {
  return name;
}

bool IsProgramFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

}  // namespace pelko::platform
