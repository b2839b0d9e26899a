// The shared CPU scaler: pixel for pixel the picture of the window's renderer path that it
// replaced (whole-factor pre-scale, then SDL's software renderer filtering down), crisp where
// the factor is whole, and only the rows that changed written again.
#include "emu/backend/picture_scaler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "emu/frame.h"
#include "emu/window/frame_presenter.h"

namespace pelko::emu {
namespace {

// Neighbouring pixels differ in every channel, so that any wrong tap or weight shows.
Frame Noise(int width, int height, uint32_t seed) {
  Frame frame;
  frame.Resize(width, height);
  uint32_t state = seed;
  for (uint32_t& pixel : frame.pixels) {
    state = state * 1664525u + 1013904223u;
    pixel = state >> 8;
  }
  return frame;
}

std::vector<uint32_t> Scaled(PictureScaler& scaler, const Frame& frame, int width, int height,
                             std::vector<uint32_t> out = {}) {
  const bool holds_previous = !out.empty();
  out.resize(static_cast<size_t>(width) * height);
  scaler.Scale(frame, width, height, out.data(), width, holds_previous);
  return out;
}

// What the renderer path showed: the frame drawn by FramePresenter on SDL's software
// renderer into a surface of exactly the picture's size (a 4:3 area has no bars).
std::vector<uint32_t> RendererPicture(const Frame& frame, int width, int height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<uint32_t> picture(static_cast<size_t>(width) * height);
  {
    FramePresenter presenter(renderer);
    presenter.Upload(frame);
    presenter.Draw();
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, picture.data(), width * 4);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return picture;
}

TEST(PictureScaler, ShowsWhatTheRendererPathShowed) {
  struct Case {
    int source_width, source_height, width, height;
  };
  const Case cases[] = {
      {320, 200, 640, 480},    // 13h: whole across, blended down
      {320, 200, 1440, 1080},  // 13h fullscreen on a 1920x1080 display
      {640, 480, 640, 480},    // 12h as it is
      {640, 480, 1280, 960},   // 12h doubled
      {640, 480, 1440, 1080},  // 12h, blended both ways
      {720, 400, 640, 480},    // text, shrunk across
      {720, 400, 1280, 960},
  };
  for (const Case& c : cases) {
    const Frame frame = Noise(c.source_width, c.source_height, 7);
    PictureScaler scaler;
    const std::vector<uint32_t> ours = Scaled(scaler, frame, c.width, c.height);
    const std::vector<uint32_t> renderer = RendererPicture(frame, c.width, c.height);
    size_t differing = 0;
    for (size_t i = 0; i < ours.size(); ++i) differing += ours[i] != renderer[i];
    EXPECT_EQ(differing, 0u) << c.source_width << "x" << c.source_height << " to " << c.width << "x"
                             << c.height;
  }
}

TEST(PictureScaler, BlendsOnlyWhereASourcePixelBoundaryFallsBetweenOutputPixels) {
  // Whole factors: every output pixel is its source pixel, in blocks of the factor.
  for (const ScaleTap& tap : ScaleAxis(320, 1280)) EXPECT_EQ(tap.weight, 0);
  const std::vector<ScaleTap> doubled = ScaleAxis(640, 1280);
  for (int x = 0; x < 1280; ++x) EXPECT_EQ(doubled[x].first, x / 2) << x;

  // 200 rows to 480: every output row lies within one source row except at most one per
  // boundary, and a blended row mixes the two rows on either side of it.
  const std::vector<ScaleTap> rows = ScaleAxis(200, 480);
  int blended = 0;
  for (int y = 0; y < 480; ++y) {
    if (rows[y].weight == 0) continue;
    ++blended;
    EXPECT_LT(rows[y].weight, kBlendWeightOne);
    EXPECT_LE(rows[y].first, y * 200 / 480) << y;
    EXPECT_GE(rows[y].first + 1, (y + 1) * 200 / 480) << y;
  }
  EXPECT_GT(blended, 0);
  EXPECT_LT(blended, 200);
  EXPECT_EQ(rows.front().first, 0);
  EXPECT_EQ(rows.back().first, 199);
}

TEST(PictureScaler, WritesAgainOnlyTheRowsThatShowChangedSourceRows) {
  Frame frame = Noise(320, 200, 3);
  PictureScaler scaler;
  std::vector<uint32_t> out = Scaled(scaler, frame, 640, 480);
  // Source row 100 changes: the output rows around 240 show it, none far from it.
  for (int x = 0; x < 320; ++x) frame.pixels[100 * 320 + x] ^= 0x00FFFFFF;
  const std::vector<uint32_t> before = out;
  const RowSpan rows = scaler.Scale(frame, 640, 480, out.data(), 640, /*out_holds_previous=*/true);
  ASSERT_FALSE(rows.empty());
  EXPECT_GE(rows.first, 236);
  EXPECT_LE(rows.last, 245);
  PictureScaler fresh;
  EXPECT_EQ(out, Scaled(fresh, frame, 640, 480)) << "the kept rows must still be right";
  for (int y = 0; y < 480; ++y) {
    if (y >= rows.first && y <= rows.last) continue;
    ASSERT_TRUE(
        std::equal(out.begin() + y * 640, out.begin() + (y + 1) * 640, before.begin() + y * 640))
        << "row " << y;
  }
  // Nothing changed: nothing written. A new output size: everything.
  EXPECT_TRUE(scaler.Scale(frame, 640, 480, out.data(), 640, /*out_holds_previous=*/true).empty());
  std::vector<uint32_t> larger(1280 * 960);
  const RowSpan all =
      scaler.Scale(frame, 1280, 960, larger.data(), 1280, /*out_holds_previous=*/true);
  EXPECT_EQ(all.first, 0);
  EXPECT_EQ(all.last, 959);
}

}  // namespace
}  // namespace pelko::emu
