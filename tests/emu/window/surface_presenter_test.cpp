// The window's CPU path lays the picture out as asked: the whole window at 4:3, or a whole
// multiple of 640x480 with black around it.
#include "emu/window/surface_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "emu/backend/display_layout.h"
#include "emu/frame.h"

namespace pelko::emu {
namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;

TEST(SurfacePresenter, DrawsThePictureWhereItsFitPutsIt) {
  Frame frame;
  frame.Resize(320, 200);
  frame.pixels.assign(frame.pixels.size(), kWhite);
  for (const PictureFit fit : {PictureFit::kLargest, PictureFit::kWholeMultiple}) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1366, 768, 32, SDL_PIXELFORMAT_XRGB8888);
    SurfacePresenter presenter(nullptr, fit);
    presenter.Draw(frame, surface, /*fresh=*/true);
    const PictureArea expected = FitPictureArea(1366, 768, fit);
    EXPECT_EQ(presenter.area().width, expected.width);
    EXPECT_EQ(presenter.area().height, expected.height);
    const auto at = [surface](int x, int y) {
      return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & kWhite;
    };
    const PictureArea& area = presenter.area();
    EXPECT_EQ(at(area.x, area.y), kWhite);
    EXPECT_EQ(at(area.x + area.width - 1, area.y + area.height - 1), kWhite);
    EXPECT_EQ(at(area.x - 1, area.y), 0u);
    if (area.y > 0) {
      EXPECT_EQ(at(area.x, area.y - 1), 0u);
    }
    SDL_FreeSurface(surface);
  }
}

}  // namespace
}  // namespace pelko::emu
