// PNG pictures in and out: indexed images keep their palette and indices; others come as RGBA.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/issue/tga.h"

namespace pelko::issue {

struct PngImage {
  int width = 0, height = 0;
  bool indexed = false;
  std::vector<Rgb> palette;     // indexed images: up to 256 entries
  std::vector<uint8_t> pixels;  // indexed: one index a pixel; otherwise R, G, B, A a pixel
};

// Throws IssueError naming the file.
PngImage ReadPng(const std::filesystem::path& path);

// An 8-bit indexed PNG with the picture's whole palette.
std::vector<uint8_t> EncodeIndexedPng(const Picture& picture);

}  // namespace pelko::issue
