// Paths from the UTF-8 text that the programs keep, and back. A std::string turned into a path
// by the path's own constructor is read in the C library's locale on Windows, where Ő or an
// Cyrillic letter becomes other letters; these read and write UTF-8 on every system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pelko::platform {

std::filesystem::path Utf8Path(std::string_view utf8);

std::string Utf8Text(const std::filesystem::path& path);

}  // namespace pelko::platform
