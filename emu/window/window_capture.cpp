// Writes the renderer's output as a PNG with libpng.
#include "emu/window/window_capture.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace pelko::emu {

namespace {

constexpr int kRgbBytes = 3;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool WriteRgbPng(std::FILE* file, int width, int height, std::vector<uint8_t>& rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, rgb.data() + static_cast<size_t>(y) * width * kRgbBytes);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteRendererCapture(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * kRgbBytes);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(),
                           width * kRgbBytes) != 0) {
    error = std::string("cannot read the window back: ") + SDL_GetError();
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (file == nullptr || !WriteRgbPng(file.get(), width, height, rgb)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace pelko::emu
