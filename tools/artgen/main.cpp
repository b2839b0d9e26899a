// artgen OUTDIR FONT.psf: paints the demo issue's pictures and button bar into OUTDIR as
// picture-NN.png and buttonbar-04.png (NN the entry), lettered with the issue's font.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "tools/artgen/indexed_image.h"
#include "tools/artgen/issue_font.h"
#include "tools/artgen/pictures.h"

namespace pelko::artgen {
namespace {

constexpr uint16_t kMenuPictures[] = {5, 25, 10, 6, 58, 36, 37, 57};
constexpr uint16_t kFullScreenPictures[] = {34, 32, 33};

std::filesystem::path PicturePath(const std::filesystem::path& folder, uint16_t entry) {
  char name[32];
  std::snprintf(name, sizeof name, "picture-%02u.png", unsigned{entry});
  return folder / name;
}

void PaintAll(const std::filesystem::path& folder, const Font& font) {
  std::filesystem::create_directories(folder);
  WriteIndexedPng(IntroLandscape(font), PicturePath(folder, 0));
  WriteIndexedPng(IntroPlasma(font), PicturePath(folder, 38));
  WriteIndexedPng(IntroFractal(font), PicturePath(folder, 1));
  WriteIndexedPng(TitlePicture(font), PicturePath(folder, 2));
  for (uint16_t entry : kMenuPictures)
    WriteIndexedPng(MenuPicture(entry, font), PicturePath(folder, entry));
  for (uint16_t entry : kFullScreenPictures) {
    WriteIndexedPng(AnatomyPicture(entry, font), PicturePath(folder, entry));
  }
  WriteIndexedPng(ButtonBar(font), folder / "buttonbar-04.png");
}

}  // namespace
}  // namespace pelko::artgen

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: artgen OUTDIR FONT.psf\n");
    return 2;
  }
  try {
    pelko::artgen::PaintAll(argv[1], pelko::artgen::ReadIssueFont(argv[2]));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "artgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
