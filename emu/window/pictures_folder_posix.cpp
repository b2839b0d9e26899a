// The user's pictures folder as the XDG user directories name it.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "emu/window/screenshot_file.h"

namespace pelko::emu {
namespace {

// Reads user-dirs.dirs from the configuration folder and leaves its parsing to
// PicturesFolderFromUserDirs; an unset variable or a file that cannot be opened becomes empty text
// on the way.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::optional<std::filesystem::path> UserPicturesFolder() {
  const std::filesystem::path home = Environment("HOME");
  std::filesystem::path config = Environment("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home / ".config";
  // HOME is needed even when XDG_CONFIG_HOME is set, since it replaces "$HOME" in the folder's
  // value.
  if (config.empty() || home.empty()) return std::nullopt;
  return PicturesFolderFromUserDirs(ReadFile(config / "user-dirs.dirs"), home);
}

}  // namespace pelko::emu
