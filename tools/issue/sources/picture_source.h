// Picture and button-bar entries from PNG files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelko::issue {

// The most a PNG source is read to. A 640x48 picture stored uncompressed at 16 bits a channel
// with alpha is about 250 KB; the rest leaves room for what editors add (profiles, texts).
inline constexpr size_t kLargestPngSource = size_t{8} << 20;

// A 320x200 picture with the 16 text colours at entries 0-15, where the menus draw: an indexed
// PNG that has them there as it stands; one whose palette is in its own order (as paint programs
// write it) with those colours moved there and its own after them, or quantised when together
// they are more than 256; a true-colour one quantised to 256 colours.
// Both throw IssueError naming the file (name).
std::vector<uint8_t> PictureFromPng(std::span<const uint8_t> png, const std::string& name);

// The 640x48 button bar, drawn in the reader's 16 colours: an indexed PNG may use entries 0-15
// only; a true-colour one takes the nearest text colour for every pixel.
std::vector<uint8_t> ButtonBarFromPng(std::span<const uint8_t> png, const std::string& name);

}  // namespace pelko::issue
