// pelko-icongen TITLE.png OUTDIR SIZE...: the program's icon at each size, drawn from the issue's
// title picture, as OUTDIR/SIZExSIZE/apps/pelko.png (the icon theme's own layout).
// pelko-icongen --ico FILE TITLE.png SIZE...: the same sizes in one Windows icon file.
#include <png.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/c_file.h"
#include "tools/icongen/ico_file.h"
#include "tools/icongen/icon_art.h"

namespace pelko::icongen {
namespace {

// Reads the title picture, finds its first letter once and draws it at each size asked for. main
// either writes one PNG a size into its own folder or, with --ico, lets WriteIco encode the icons
// in memory and pack them into one file. The PNG work goes through libpng's simplified interface,
// whose png_image must carry its version before the first call. The helpers throw on failure, and
// main turns that into a message and exit status 1.
constexpr const char* kIconName = "pelko.png";

RgbImage ReadRgbPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    throw std::runtime_error(path + ": not a readable PNG file");
  }
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which derives the buffer's size from it. libpng then converts the pixels to 8-bit RGB.
  image.format = PNG_FORMAT_RGB;
  RgbImage rgb{static_cast<int>(image.width), static_cast<int>(image.height),
               std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
  // A row stride of 0 means rows packed without gaps, as RgbImage expects.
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
  // Opening a file for writing does not create its folders, so they must exist first.
  std::filesystem::create_directories(path.parent_path());
  const pelko::platform::CFile file = pelko::platform::OpenCFile(path, "wb");
  if (!file || !png_image_write_to_stdio(&image, file.get(), 0, icon.rgba.data(), 0, nullptr)) {
    throw std::runtime_error(path.string() + ": cannot write");
  }
}

std::vector<uint8_t> PngBytes(const RgbaImage& icon) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(icon.size);
  image.height = static_cast<png_uint_32>(icon.size);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // Without a buffer libpng only works out the size the PNG needs; the second call does the
  // writing.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, icon.rgba.data(), 0, nullptr)) {
    throw std::runtime_error("cannot encode an icon");
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, icon.rgba.data(), 0, nullptr)) {
    throw std::runtime_error("cannot encode an icon");
  }
  bytes.resize(size);
  return bytes;
}

void WriteIco(const std::filesystem::path& path, const RgbImage& title, char** sizes, int count) {
  const Square square = FirstLetter(title);
  std::vector<RgbaImage> icons;
  std::vector<std::vector<uint8_t>> pngs;
  // Both lists grow in step, so an icon and its PNG share an index, as MakeIcoFile requires.
  for (int i = 0; i < count; ++i) {
    icons.push_back(DrawIcon(title, square, std::stoi(sizes[i])));
    pngs.push_back(PngBytes(icons.back()));
  }
  const std::vector<uint8_t> ico = MakeIcoFile(icons, pngs);
  std::ofstream out(path, std::ios::binary);
  // A file that could not be opened fails here as well, so one check covers both cases.
  if (!out.write(reinterpret_cast<const char*>(ico.data()),
                 static_cast<std::streamsize>(ico.size()))) {
    throw std::runtime_error(path.string() + ": cannot write");
  }
}

}  // namespace
}  // namespace pelko::icongen

int main(int argc, char** argv) {
  using namespace pelko::icongen;
  // argc is tested first, so argv[1] exists when it is compared. The --ico form needs one argument
  // more for its FILE.
  if (argc < 4 || (std::string(argv[1]) == "--ico" && argc < 5)) {
    std::fprintf(stderr,
                 "usage: pelko-icongen TITLE.png OUTDIR SIZE...\n"
                 "       pelko-icongen --ico FILE TITLE.png SIZE...\n");
    return 2;
  }
  try {
    if (std::string(argv[1]) == "--ico") {
      WriteIco(argv[2], ReadRgbPng(argv[3]), argv + 4, argc - 4);
      return 0;
    }
    const RgbImage title = ReadRgbPng(argv[1]);
    const Square square = FirstLetter(title);
    // Each icon is written as soon as it is drawn, so when a later size fails the earlier files
    // stay.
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
