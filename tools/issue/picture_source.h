// Picture and button-bar entries from PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pelko::issue {

// A 320x200 picture: an indexed PNG as it stands, a true-colour one quantised to 256 colours
// with the 16 text colours at entries 0-15.
std::vector<uint8_t> PictureFromPng(const std::filesystem::path& path);

// The 640x48 button bar, drawn in the reader's 16 colours: an indexed PNG may use entries 0-15
// only; a true-colour one takes the nearest text colour for every pixel.
std::vector<uint8_t> ButtonBarFromPng(const std::filesystem::path& path);

}  // namespace pelko::issue
