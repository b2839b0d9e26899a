// pelko-artgen OUTDIR FONT.psf: paints the demo issue's pictures and button bar into OUTDIR as
// picture-NN.png and buttonbar-04.png (NN the entry), lettered with the issue's font.
// pelko-artgen --menus MANIFEST OUTDIR FONT.psf: the same, but every menu picture and full-screen
// picture that the manifest's own menus name, with plates under exactly their texts, and the
// intro's pictures and the button bar lettered in the manifest's language.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/artgen/issue_font.h"
#include "tools/artgen/label_plates.h"
#include "tools/artgen/pictures.h"
#include "tools/issue/manifest/manifest.h"
#include "tools/issue/manifest/manifest_menus.h"
#include "tools/issue/sources/files.h"
#include "tools/issue/sources/png_files.h"

namespace pelko::artgen {
namespace {

constexpr uint16_t kMenuPictures[] = {5, 25, 10, 6, 58, 36, 37, 57};
constexpr uint16_t kFullScreenPictures[] = {34, 32, 33};

std::filesystem::path PicturePath(const std::filesystem::path& folder, uint16_t entry) {
  char name[32];
  std::snprintf(name, sizeof name, "picture-%02u.png", unsigned{entry});
  return folder / name;
}

void WriteIndexedPng(const issue::Picture& picture, const std::filesystem::path& path) {
  issue::WriteFileAtomically(path, issue::EncodeIndexedPng(picture));
}

// What every issue has, whatever its menus: the intro's pictures and the button bar, lettered
// in the issue's language.
void PaintProgramPictures(const std::filesystem::path& folder, const Font& font,
                          const ArtWords& words) {
  std::filesystem::create_directories(folder);
  WriteIndexedPng(IntroLandscape(font, words), PicturePath(folder, 0));
  WriteIndexedPng(IntroPlasma(font, words), PicturePath(folder, 38));
  WriteIndexedPng(IntroFractal(font, words), PicturePath(folder, 1));
  WriteIndexedPng(TitlePicture(font, words), PicturePath(folder, 2));
  WriteIndexedPng(ButtonBar(font, words), folder / "buttonbar-04.png");
}

void PaintAll(const std::filesystem::path& folder, const Font& font) {
  PaintProgramPictures(folder, font, kHungarianArt);
  for (uint16_t entry : kMenuPictures)
    WriteIndexedPng(MenuPicture(entry, font), PicturePath(folder, entry));
  for (uint16_t entry : kFullScreenPictures) {
    WriteIndexedPng(AnatomyPicture(entry, font), PicturePath(folder, entry));
  }
}

// The demo's scenes in turn for an issue's own menus, and for its full-screen pictures.
constexpr uint16_t kMenuScenes[] = {5, 58, 57, 25, 10, 36, 37, 6};
constexpr uint16_t kPictureScenes[] = {37, 36, 10};

void PaintOwnMenus(const std::filesystem::path& manifest, const std::filesystem::path& folder,
                   const Font& font) {
  const issue::Manifest read = issue::ReadWholeManifest(manifest);
  const issue::PackedMenus packed = issue::PackMenus(read.menus, manifest.string());
  const bool english = read.words && LanguageWithWords(read.words->language) == "en";
  PaintProgramPictures(folder, font, english ? kEnglishArt : kHungarianArt);
  size_t menus = 0, pictures = 0;
  for (const menutree::MenuRecord& menu : packed.records) {
    std::vector<TextBox> boxes;
    if (!menu.title.empty()) {
      boxes.push_back(menutree::BoxOfText(menu.title_x, menu.title_y, menu.title.size()));
    }
    for (const menutree::ItemRecord& item : menu.items) {
      boxes.push_back(menutree::BoxOfText(item.x, item.y, item.label.size()));
    }
    const uint16_t scene = kMenuScenes[menus++ % std::size(kMenuScenes)];
    WriteIndexedPng(SceneWithPlates(scene, boxes, font), PicturePath(folder, menu.picture));
  }
  for (const menutree::MenuRecord& menu : packed.records) {
    for (const menutree::ItemRecord& item : menu.items) {
      if (item.action != menutree::kActionPicture) continue;
      const uint16_t scene = kPictureScenes[pictures++ % std::size(kPictureScenes)];
      WriteIndexedPng(SceneWithPlates(scene, {}, font), PicturePath(folder, item.argument));
    }
  }
}

}  // namespace
}  // namespace pelko::artgen

int main(int argc, char** argv) {
  const bool own_menus = argc == 5 && std::string(argv[1]) == "--menus";
  if (argc != 3 && !own_menus) {
    std::fprintf(stderr, "usage: pelko-artgen [--menus MANIFEST] OUTDIR FONT.psf\n");
    return 2;
  }
  try {
    if (own_menus) {
      pelko::artgen::PaintOwnMenus(argv[2], argv[3], pelko::artgen::ReadIssueFont(argv[4]));
    } else {
      pelko::artgen::PaintAll(argv[1], pelko::artgen::ReadIssueFont(argv[2]));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pelko-artgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
