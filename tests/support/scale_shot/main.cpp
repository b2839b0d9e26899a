// scale_shot SHOT.png WIDTH HEIGHT OUT.png [whole]: a headless shot as the page's canvas of
// WIDTH x HEIGHT device pixels shows it, scaled by the scaler that the page and the window
// share, black around the picture (whole: at a whole multiple of 640x480). The browser test
// holds the page to it.
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

#include "emu/backend/display_layout.h"
#include "emu/backend/picture_scaler.h"
#include "emu/frame.h"
#include "emu/png/frame_png.h"
#include "tests/support/headless_run.h"

int main(int argc, char** argv) {
  using namespace pelko;
  const bool whole = argc == 6 && std::string(argv[5]) == "whole";
  if (argc != 5 && !whole) {
    std::cerr << "usage: scale_shot SHOT.png WIDTH HEIGHT OUT.png [whole]\n";
    return 2;
  }
  try {
    const emu::Frame shot = test::ReadPng(argv[1]);
    emu::Frame out;
    out.Resize(std::stoi(argv[2]), std::stoi(argv[3]));
    const emu::PictureArea area = emu::FitPictureArea(
        out.width, out.height, whole ? emu::PictureFit::kWholeMultiple : emu::PictureFit::kLargest);
    emu::PictureScaler scaler;
    scaler.Scale(shot, area.width, area.height,
                 out.pixels.data() + static_cast<size_t>(area.y) * out.width + area.x, out.width,
                 /*out_holds_previous=*/false);
    if (!emu::WritePng(argv[4], out))
      throw std::runtime_error(std::string("cannot write ") + argv[4]);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "scale_shot: " << error.what() << "\n";
    return 1;
  }
}
