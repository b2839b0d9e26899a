// The screenshot's folder and name, from the user's pictures folder and the local time, and
// the writing of it.
#include "emu/window/screenshot_file.h"

#include <cstdio>
#include <sstream>

#include "emu/png/frame_png.h"
#include "platform/local_time.h"

namespace pelko::emu {

namespace {

// Saves a frame as a PNG under a name made from the local time. SaveScreenshotFile gets a
// directory from ScreenshotFolder and a free name from NewScreenshotPath, then writes the picture
// and reports the path. PicturesFolderFromUserDirs works on text alone, so finding and reading the
// file stay with its caller.
constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR=";
constexpr std::string_view kHomeVariable = "$HOME";
// sizeof counts the closing zero: 23 characters make 24 bytes.
constexpr size_t kLongestStamp = sizeof "pelko-9999-12-31-235959";

// The value of one "KEY=\"value\"" line, quotes removed; the file has no other escapes.
std::string_view Unquote(std::string_view value) {
  // A lone quote is both front and back, so the length test keeps it from passing as a pair.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<std::filesystem::path> ExpandHome(std::string_view value,
                                                const std::filesystem::path& home) {
  if (value.substr(0, kHomeVariable.size()) != kHomeVariable) {
    if (value.empty() || value.front() != '/') return std::nullopt;
    return std::filesystem::path(value);
  }
  // Leading slashes must go, because joining home with an absolute path would discard home:
  // "$HOME/Pictures" leaves "Pictures".
  std::string_view rest = value.substr(kHomeVariable.size());
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  if (rest.empty()) return std::nullopt;  // the home folder itself: no pictures folder
  return home / rest;
}

}  // namespace

std::optional<std::filesystem::path> PicturesFolderFromUserDirs(const std::string& text,
                                                                const std::filesystem::path& home) {
  std::istringstream lines(text);
  std::string line;
  std::optional<std::filesystem::path> folder;
  while (std::getline(lines, line)) {
    // Matches at the start of the line only, which skips commented-out entries.
    if (line.rfind(kPicturesKey, 0) != 0) continue;
    // The last matching line wins, even when it expands to nothing.
    folder = ExpandHome(Unquote(std::string_view(line).substr(kPicturesKey.size())), home);
  }
  return folder;
}

std::filesystem::path ScreenshotFolder() {
  const std::optional<std::filesystem::path> pictures = UserPicturesFolder();
  std::error_code error;
  // With an error code, a folder that cannot be examined leads to the current one instead of an
  // exception.
  if (pictures && std::filesystem::is_directory(*pictures, error)) return *pictures;
  return std::filesystem::current_path();
}

std::filesystem::path NewScreenshotPath(const std::filesystem::path& folder, const std::tm& when) {
  char stamp[kLongestStamp];
  std::strftime(stamp, sizeof stamp, "pelko-%Y-%m-%d-%H%M%S", &when);
  std::filesystem::path path = folder / (std::string(stamp) + ".png");
  std::error_code error;
  // A failed check returns false and ends the search with the name at hand.
  for (int copy = 2; std::filesystem::exists(path, error); ++copy) {
    path = folder / (std::string(stamp) + "-" + std::to_string(copy) + ".png");
  }
  return path;
}

void SaveScreenshotFile(const Frame& frame) {
  const std::time_t now = std::time(nullptr);
  const std::filesystem::path path =
      NewScreenshotPath(ScreenshotFolder(), platform::LocalTime(now));
  // text points into name, which must therefore outlive both messages.
  const std::u8string name = path.u8string();
  const char* text = reinterpret_cast<const char*>(name.c_str());
  if (WritePng(path, frame)) {
    std::printf("pelko: screenshot saved as %s\n", text);
    std::fflush(stdout);
  } else {
    std::fprintf(stderr, "pelko: cannot write the screenshot %s\n", text);
  }
}

}  // namespace pelko::emu
