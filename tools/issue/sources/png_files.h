// PNG pictures in and out: indexed images keep their palette and indices; others come as RGBA.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/issue/sources/tga.h"

namespace pelko::issue {

struct PngImage {
  int width = 0, height = 0;
  bool indexed = false;
  std::vector<Rgb> palette;     // indexed images: up to 256 entries
  std::vector<uint8_t> pixels;  // indexed: one index a pixel; otherwise R, G, B, A a pixel
};

// The size a picture source must have, and what it is called in messages ("a picture").
struct PngSize {
  int width = 0, height = 0;
  const char* role = "";
};

// Decodes a PNG of exactly that size. Throws IssueError naming the file for anything else,
// before any pixel is expanded.
PngImage DecodePng(std::span<const uint8_t> png, const std::string& name, const PngSize& size);

// An 8-bit indexed PNG with the picture's whole palette.
std::vector<uint8_t> EncodeIndexedPng(const Picture& picture);

}  // namespace pelko::issue
