// The user's pictures folder on Windows: the Pictures known folder.
#include <shlobj.h>

#include "emu/window/screenshot_file.h"

namespace pelko::emu {

std::optional<std::filesystem::path> UserPicturesFolder() {
  PWSTR folder = nullptr;
  std::optional<std::filesystem::path> pictures;
  if (SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &folder) == S_OK) pictures = folder;
  CoTaskMemFree(folder);
  return pictures;
}

}  // namespace pelko::emu
