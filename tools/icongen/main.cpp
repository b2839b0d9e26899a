// pelko-icongen TITLE.png OUTDIR SIZE...: the program's icon at each size, drawn from the issue's
// title picture, as OUTDIR/SIZExSIZE/apps/pelko.png (the icon theme's own layout).
#include <png.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/c_file.h"
#include "tools/icongen/icon_art.h"

namespace pelko::icongen {
namespace {

constexpr const char* kIconName = "pelko.png";

RgbImage ReadRgbPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    throw std::runtime_error(path + ": not a readable PNG file");
  }
  image.format = PNG_FORMAT_RGB;
  RgbImage rgb{static_cast<int>(image.width), static_cast<int>(image.height),
               std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
  if (!png_image_finish_read(&image, nullptr, rgb.rgb.data(), 0, nullptr)) {
    throw std::runtime_error(path + ": " + image.message);
  }
  return rgb;
}

void WriteRgbaPng(const RgbaImage& icon, const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(icon.size);
  image.height = static_cast<png_uint_32>(icon.size);
  image.format = PNG_FORMAT_RGBA;
  std::filesystem::create_directories(path.parent_path());
  const pelko::platform::CFile file = pelko::platform::OpenCFile(path, "wb");
  if (!file || !png_image_write_to_stdio(&image, file.get(), 0, icon.rgba.data(), 0, nullptr)) {
    throw std::runtime_error(path.string() + ": cannot write");
  }
}

}  // namespace
}  // namespace pelko::icongen

int main(int argc, char** argv) {
  using namespace pelko::icongen;
  if (argc < 4) {
    std::fprintf(stderr, "usage: pelko-icongen TITLE.png OUTDIR SIZE...\n");
    return 2;
  }
  try {
    const RgbImage title = ReadRgbPng(argv[1]);
    const Square square = FirstLetter(title);
    for (int i = 3; i < argc; ++i) {
      const int size = std::stoi(argv[i]);
      const std::string folder = std::to_string(size) + "x" + std::to_string(size);
      WriteRgbaPng(DrawIcon(title, square, size),
                   std::filesystem::path(argv[2]) / folder / "apps" / kIconName);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pelko-icongen: %s\n", error.what());
    return 1;
  }
  return 0;
}
