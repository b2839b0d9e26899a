// Finding the program's own file and whether it goes on past its native image.
#include "app/own_executable.h"

#include <fstream>

#include "app/native_image.h"
#include "platform/running_program.h"

namespace pelko::app {

std::filesystem::path OwnExecutable(const std::filesystem::path& argv0) {
  const std::filesystem::path self = platform::RunningProgram();
  return self.empty() ? std::filesystem::absolute(argv0) : self;
}

bool CarriesAppendedBytes(const std::filesystem::path& executable) {
  std::ifstream file(executable, std::ios::binary);
  if (!file) return false;
  const uint64_t image_end = NativeImageEnd(file);
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(executable, error);
  return !error && image_end != 0 && size > image_end;
}

}  // namespace pelko::app
