// Windows has no mkdtemp: random names are tried until one makes a new folder.
#include <random>
#include <stdexcept>

#include "platform/temporary_folder.h"

namespace pelko::platform {

std::filesystem::path NewTemporaryFolder(const std::string& prefix) {
  constexpr int kTries = 100;
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  // Both bounds are included and sizeof counts the NUL: 37 - 2 = 35, the index of the last
  // character, '9'.
  std::uniform_int_distribution<size_t> letter(0, sizeof kLetters - 2);
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < kTries; ++attempt) {
    std::string name = prefix + "-";
    for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
    std::error_code error;
    // A folder that already exists gives false, so a taken name leads to another try; so does a
    // real failure, until the tries run out.
    if (std::filesystem::create_directory(temporary / name, error)) return temporary / name;
  }
  throw std::runtime_error("cannot make a temporary folder in " + temporary.string());
}

}  // namespace pelko::platform
