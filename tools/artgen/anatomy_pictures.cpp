// The three "Anatómia" pictures: a skeleton on an X-ray plate, the tree of veins, and a brain
// of folded plasma - each with its caption lettered in.
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/artgen/lettering.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/quantise.h"
#include "tools/artgen/scenery.h"

namespace pelko::artgen {
namespace {

struct Bone {
  float x0, y0, x1, y1, width;
};

// A cheerful skeleton waving with its right arm, centred on column 160.
constexpr Bone kSkeleton[] = {
    {160, 58, 160, 118, 5},   // spine
    {138, 66, 182, 66, 4},    // shoulders
    {140, 118, 180, 118, 5},  // hips
    {138, 66, 126, 98, 4},    // left upper arm
    {126, 98, 118, 128, 3},   // left forearm
    {182, 66, 204, 48, 4},    // right upper arm, raised
    {204, 48, 212, 20, 3},    // right forearm, waving
    {146, 120, 142, 155, 5},  // left thigh
    {142, 155, 140, 186, 4},  // left shin
    {174, 120, 178, 155, 5},  // right thigh
    {178, 155, 182, 186, 4},  // right shin
    {140, 186, 128, 188, 3},  // left foot
    {182, 186, 194, 188, 3},  // right foot
};

void XRaySkeleton(Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const float film = Fbm(701, x * 0.02f, y * 0.02f, 3);
      canvas.at(x, y) = Mix(FromBytes(0, 8, 20), FromBytes(10, 30, 55), film);
    }
  }
  const Rgb bone = FromBytes(120, 190, 255);
  for (const Bone& b : kSkeleton)
    PaintGlowStroke(canvas, b.x0, b.y0, b.x1, b.y1, b.width, bone * 0.7f);
  for (int rib = 0; rib < 5; ++rib) {
    const float y = 74 + rib * 8, half = 20 - rib * 2;
    PaintGlowStroke(canvas, 160 - half, y + 4, 160 + half, y + 4, 2, bone * 0.5f);
  }
  // The skull: an oval with a narrower jaw, dark sockets, a nose and a row of teeth.
  const Rgb hollow = FromBytes(0, 10, 25);
  PaintGlowStroke(canvas, 160, 33, 160, 40, 22, bone * 0.6f);
  PaintGlowStroke(canvas, 160, 44, 160, 48, 14, bone * 0.5f);
  PaintStroke(canvas, 154, 37, 154, 38, 7, hollow);
  PaintStroke(canvas, 166, 37, 166, 38, 7, hollow);
  PaintStroke(canvas, 159, 43, 161, 43, 2, hollow);
  for (int tooth = 0; tooth < 5; ++tooth) {
    const float x = 155.5f + tooth * 2.5f;
    PaintStroke(canvas, x, 47, x, 50, 1, hollow);
  }
}

void Veins(Canvas& canvas) {
  PaintVerticalGradient(canvas, {{0, FromBytes(30, 0, 5)}, {1, FromBytes(70, 10, 20)}}, 0, 199);
  PaintVignette(canvas, 0.7f);
  const Rgb blood = FromBytes(230, 40, 50), deep = FromBytes(60, 60, 200);
  PaintTree(canvas, 801, 160, 200, 0, 44, 9, 8, blood * 0.7f);
  PaintTree(canvas, 803, 150, 200, -0.2f, 40, 7, 8, deep * 0.8f);
  PaintGlowingDisc(canvas, 168, 112, 20, FromBytes(120, 10, 30), 0.6f);  // the heart's glow
  PaintSphere(canvas, 168, 112, 17, FromBytes(230, 40, 60));
}

// Seen from above: two halves of a dome, their folds from warped ridged noise, lit from the
// upper left like a ball.
void Brain(Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const float dx = (x - 160) / 100.0f, dy = (y - 104) / 78.0f;
      const float inside = 1 - (dx * dx + dy * dy);
      const Rgb backdrop = Mix(FromBytes(10, 20, 40), FromBytes(30, 60, 90), y / 200.0f);
      if (inside <= 0) {
        canvas.at(x, y) = backdrop;
        continue;
      }
      const float dz = std::sqrt(inside);
      const float ball = Clamp01(-0.45f * dx - 0.55f * dy + 0.7f * dz);
      const float warp = Fbm(903, x * 0.02f, y * 0.02f, 3) * 6;
      const float folds = RidgedFbm(901, x * 0.03f + warp, y * 0.045f + warp, 3);
      const float groove = std::exp(-std::pow((x - 160) / 3.0f, 2.0f));  // between the halves
      const float light = (0.25f + 0.85f * ball) * (0.45f + 0.75f * folds) * (1 - 0.8f * groove);
      const Rgb tissue = Mix(FromBytes(120, 40, 60), FromBytes(255, 190, 200), Clamp01(light));
      canvas.at(x, y) = Mix(backdrop, tissue, SmoothStep(0, 0.05f, inside));
    }
  }
}

}  // namespace

issue::Picture AnatomyPicture(uint16_t entry, const Font& font) {
  Canvas canvas(issue::kPictureWidth, issue::kPictureHeight);
  std::u32string caption;
  switch (entry) {
    case 34:
      XRaySkeleton(canvas);
      caption = U"Anatómia - 1: a csontváz";
      break;
    case 32:
      Veins(canvas);
      caption = U"Anatómia - 2: az erek";
      break;
    case 33:
      Brain(canvas);
      caption = U"Anatómia - 3: az agy";
      break;
    default:
      throw std::runtime_error("no full-screen picture at entry " + std::to_string(entry));
  }
  DrawSmallText(canvas, font, caption, 8, 4, FromBytes(255, 255, 220));
  return Quantise(canvas);
}

}  // namespace pelko::artgen
