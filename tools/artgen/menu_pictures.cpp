// The eight menu backgrounds. Each scene keeps its brightest parts away from where the menu
// writes, and dark plates under the title and labels make sure they read well.
#include <cmath>
#include <stdexcept>

#include "tools/artgen/label_plates.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/quantise.h"
#include "tools/artgen/scenery.h"

namespace pelko::artgen {
namespace {

// Paints a scene chosen by number, darkens it under the given text boxes and reduces it to an
// indexed picture. MenuPicture takes the boxes from the built-in menus, while other callers pass
// their own to SceneWithPlates. Scenes paint back to front with fixed seeds, and many coordinates
// are literals for a 320x200 canvas, so a change of size or of painting order means going through
// each scene.
constexpr float kPi = 3.14159265f;

// Curtains of light: vertical streaks whose brightness wanders with the noise.
void PaintAurora(Canvas& canvas, uint32_t seed, int bottom) {
  for (int y = 0; y < bottom; ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const float wave = 60 + 25 * std::sin(x * 0.02f + 1) + 20 * Fbm(seed, x * 0.01f, 0, 3);
      // A bell curve around the wavy centre line: 28 rows away the light is down to 0.37, 56 rows
      // away to 0.02.
      const float band = std::exp(-std::pow((y - wave) / 28.0f, 2.0f));
      // The noise moves 20 times faster across than down, which stretches its blotches into
      // upright streaks.
      const float streak = Fbm(seed + 1, x * 0.08f, y * 0.004f, 3);
      const float light = band * SmoothStep(0.35f, 0.75f, streak);
      // Green at the centre line and below it, blending to full violet 40 rows above.
      const Rgb colour =
          Mix(FromBytes(40, 255, 150), FromBytes(150, 80, 255), Clamp01((wave - y) / 40));
      // The light is added to what is there, so the sky and stars must already be painted.
      canvas.at(x, y) = canvas.at(x, y) + colour * (light * 0.7f);
    }
  }
}

void AuroraLake(Canvas& canvas) {
  constexpr int kHorizon = 150;
  PaintVerticalGradient(canvas, {{0, FromBytes(0, 5, 25)}, {1, FromBytes(10, 40, 70)}}, 0,
                        kHorizon);
  PaintStars(canvas, 101, 140, kHorizon);
  PaintAurora(canvas, 103, kHorizon);
  PaintMountains(canvas, 107, 146, 70, 0.012f, FromBytes(200, 215, 235), FromBytes(40, 60, 90));
  PaintMountains(canvas, 109, kHorizon, 14, 0.04f, FromBytes(10, 20, 30), FromBytes(5, 10, 20));
  PaintWater(canvas, 113, kHorizon, FromBytes(0, 15, 35));
}

void SpheresOnChequers(Canvas& canvas) {
  constexpr int kHorizon = 100;
  PaintVerticalGradient(canvas, {{0, FromBytes(5, 0, 30)}, {1, FromBytes(90, 30, 120)}}, 0,
                        kHorizon);
  PaintStars(canvas, 201, 70, kHorizon);
  // The last colour repeats the bottom of the sky gradient; change the two together.
  PaintCheckerFloor(canvas, kHorizon, FromBytes(20, 10, 60), FromBytes(200, 60, 140),
                    FromBytes(90, 30, 120));
  PaintSphere(canvas, 40, 112, 16, FromBytes(240, 60, 50));
  PaintSphere(canvas, 290, 120, 22, FromBytes(60, 200, 90));
  PaintSphere(canvas, 250, 30, 12, FromBytes(70, 120, 250));
  PaintSphere(canvas, 20, 180, 12, FromBytes(250, 200, 40));
}

// Every measure is a fraction of r, so the face keeps its proportions at radius 22 and 12. The
// ball goes first, or it would cover the eyes and mouth.
void PaintSmiley(Canvas& canvas, float cx, float cy, float r) {
  PaintSphere(canvas, cx, cy, r, FromBytes(255, 210, 30));
  const Rgb ink = FromBytes(60, 20, 0);
  PaintStroke(canvas, cx - r * 0.35f, cy - r * 0.35f, cx - r * 0.35f, cy - r * 0.1f, r * 0.14f,
              ink);
  PaintStroke(canvas, cx + r * 0.35f, cy - r * 0.35f, cx + r * 0.35f, cy - r * 0.1f, r * 0.14f,
              ink);
  // Twelve strokes joined end to end, from 0.6 to 2.52 radians. Rows grow downwards, so these
  // angles lie below the centre and the arc smiles.
  for (int i = 0; i < 12; ++i) {
    const float a0 = 0.6f + i * 0.16f, a1 = a0 + 0.16f;
    PaintStroke(canvas, cx + std::cos(a0) * r * 0.55f, cy + std::sin(a0) * r * 0.55f,
                cx + std::cos(a1) * r * 0.55f, cy + std::sin(a1) * r * 0.55f, r * 0.12f, ink);
  }
}

void SunburstWithSmileys(Canvas& canvas) {
  PaintSunburst(canvas, 160, 230, 18, FromBytes(160, 30, 10), FromBytes(240, 120, 20));
  PaintVignette(canvas, 0.8f);
  PaintSmiley(canvas, 28, 118, 22);
  PaintSmiley(canvas, 292, 96, 22);
  PaintSmiley(canvas, 290, 30, 12);
}

void Chalkboard(Canvas& canvas, const Font& font) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const float smudge = Fbm(301, x * 0.03f, y * 0.03f, 4);
      canvas.at(x, y) = Mix(FromBytes(20, 45, 35), FromBytes(45, 70, 60), smudge);
    }
  }
  const Rgb wood = FromBytes(110, 60, 25);
  // A frame four pixels deep, with i = 0 the outermost line; the top and left are brighter than
  // the bottom and right, as if lit from the upper left.
  for (int i = 0; i < 4; ++i) {
    PaintStroke(canvas, 0, i, 319, i, 1, wood * (1 - i * 0.15f));
    PaintStroke(canvas, 0, 199 - i, 319, 199 - i, 1, wood * (0.6f - i * 0.1f));
    PaintStroke(canvas, i, 0, i, 199, 1, wood * (0.9f - i * 0.15f));
    PaintStroke(canvas, 319 - i, 0, 319 - i, 199, 1, wood * (0.6f - i * 0.1f));
  }
  const Rgb chalk = FromBytes(225, 230, 220);
  BigLetterStyle style{2.5f, {{0, chalk}, {1, chalk * 0.9f}}};
  style.outline = FromBytes(30, 50, 40);
  // With no growth the outline has the shape of the letters themselves, so it shows only through
  // their soft edges.
  style.outline_width = 0;
  style.shadow_offset = 1;
  style.shadow_strength = 0.3f;
  DrawBigText(canvas, font, U"Aa", 226, 20, style);
  // DrawBigText throws if the issue's code page lacks one of these letters.
  DrawBigText(canvas, font, U"Öő", 226, 66, style);
  DrawBigText(canvas, font, U"Üű", 226, 112, style);
  DrawSmallText(canvas, font, U"a + b = ?", 130, 24, chalk * 0.85f, /*shadow=*/false);
}

void MoonlitForest(Canvas& canvas) {
  PaintVerticalGradient(canvas, {{0, FromBytes(5, 5, 30)}, {1, FromBytes(30, 40, 90)}}, 0, 199);
  PaintStars(canvas, 401, 120, 150);
  PaintGlowingDisc(canvas, 258, 44, 20, FromBytes(240, 240, 210), 0.8f);
  PaintMountains(canvas, 403, 185, 40, 0.01f, FromBytes(20, 30, 50), FromBytes(10, 15, 30));
  const Rgb silhouette = FromBytes(3, 5, 12);
  // Only the first element spells out std::pair; the list takes its type from that one and
  // converts the rest.
  for (auto [x, seed] : {std::pair{18.0f, 405u}, {48.0f, 406u}, {300.0f, 407u}, {12.0f, 408u}}) {
    PaintTree(canvas, seed, x, 199, 0, 34, 6, 7, silhouette);
  }
  // Painted last in the trees' own colour, so that ground and trunks merge into one silhouette.
  PaintMountains(canvas, 409, 199, 14, 0.03f, silhouette, silhouette);
}

void Tunnel(Canvas& canvas) {
  const float cx = 170, cy = 95;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // The 1 keeps the division below finite at the centre pixel; the factor 1.2 flattens the
      // rings into ellipses.
      const float d = std::hypot(x - cx, (y - cy) * 1.2f) + 1;
      const float depth = 900 / d, angle = std::atan2(y - cy, x - cx) / kPi;
      // Rings come from the reciprocal of the distance, so they crowd towards the centre: d = 150,
      // 75 and 50 give rings 1, 2 and 3. The 16 sectors are an even number, so the chequers also
      // alternate across the seam on the left, where the angle jumps from 1 to -1.
      const bool check = (int(depth / 6) + int((angle + 1) * 8)) & 1;
      const float light = Clamp01(d / 140);
      const Rgb a = FromBytes(120, 30, 160), b = FromBytes(20, 160, 190);
      canvas.at(x, y) = (check ? a : b) * (0.15f + 0.85f * light);
    }
  }
  PaintVignette(canvas, 0.5f);
}

void PaintPyramid(Canvas& canvas, float apex_x, float base_y, float half_width, float height) {
  const Rgb lit = FromBytes(200, 140, 70), shade = FromBytes(90, 50, 30);
  for (int y = int(base_y - height); y <= int(base_y); ++y) {
    // Grows evenly from 0 at the apex to half_width at the base, so height must not be 0. With a
    // base at 160 and both sizes 60, row 130 reaches 30 columns to each side.
    const float half = half_width * (y - (base_y - height)) / height;
    for (int x = int(apex_x - half); x <= int(apex_x + half); ++x) {
      const bool brick_line = (y % 6 == 0);
      const Rgb colour = (x < apex_x ? lit : shade) * (brick_line ? 0.85f : 1.0f);
      // Blend rather than at(), because the desert's pyramids run past the canvas edges: the left
      // one spans columns -20 to 100.
      canvas.Blend(x, y, colour, 1);
    }
  }
}

void DesertNight(Canvas& canvas) {
  PaintVerticalGradient(
      canvas,
      {{0, FromBytes(10, 5, 40)}, {0.7f, FromBytes(70, 30, 80)}, {1, FromBytes(200, 90, 60)}}, 0,
      150);
  PaintStars(canvas, 501, 150, 120);
  PaintGlowingDisc(canvas, 40, 40, 10, FromBytes(255, 240, 200), 0.6f);
  PaintPyramid(canvas, 40, 160, 60, 60);
  PaintPyramid(canvas, 280, 165, 70, 75);
  PaintMountains(canvas, 503, 170, 20, 0.008f, FromBytes(170, 110, 60), FromBytes(90, 50, 30));
}

void Nebula(Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const float gas = Fbm(601, x * 0.012f, y * 0.012f, 6);
      // Noise below 0.45 leaves the sky almost black; from 0.6 up the gas turns from purple to
      // pink.
      const float glow = SmoothStep(0.45f, 0.8f, gas);
      canvas.at(x, y) =
          Mix(FromBytes(0, 0, 8),
              Mix(FromBytes(80, 20, 110), FromBytes(230, 100, 120), SmoothStep(0.6f, 0.85f, gas)),
              glow * 0.8f);
    }
  }
  PaintStars(canvas, 603, 260, 200);
  const float px = 232, py = 108, r = 46;
  // The ring: an elliptic band, its far half behind the planet and its near half in front.
  auto ring = [&](bool front) {
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        // Each row belongs to exactly one of the two calls, so no part of the translucent band is
        // blended twice.
        if ((y >= py) != front) continue;
        // Distance in planet radii after squashing the ellipse to a circle. The band from 1.35 to
        // 1.8 lies about 99 to 132 pixels out sideways but only 22 to 29 rows above and below, so
        // its near half crosses the planet's face.
        const float k = std::hypot((x - px) / 1.6f, (y - py) / 0.35f) / r;
        const float band = SmoothStep(1.35f, 1.42f, k) * (1 - SmoothStep(1.72f, 1.8f, k));
        const float stripes = 0.75f + 0.25f * std::sin(k * 60);
        canvas.Blend(x, y, FromBytes(230, 200, 150) * stripes, band * 0.85f);
      }
    }
  };
  ring(/*front=*/false);
  PaintSphere(canvas, px, py, r, FromBytes(200, 140, 80));
  ring(/*front=*/true);
}

}  // namespace

issue::Picture SceneWithPlates(uint16_t scene, const std::vector<TextBox>& boxes,
                               const Font& font) {
  Canvas canvas(issue::kPictureWidth, issue::kPictureHeight);
  switch (scene) {
    case 5:
      AuroraLake(canvas);
      break;
    case 25:
      SpheresOnChequers(canvas);
      break;
    case 10:
      SunburstWithSmileys(canvas);
      break;
    case 6:
      Chalkboard(canvas, font);
      break;
    case 58:
      MoonlitForest(canvas);
      break;
    case 36:
      Tunnel(canvas);
      break;
    case 37:
      DesertNight(canvas);
      break;
    case 57:
      Nebula(canvas);
      break;
    default:
      // The scene lists in main.cpp may hold only the numbers handled above, or the run stops
      // here.
      throw std::runtime_error("no menu uses picture entry " + std::to_string(scene));
  }
  // Plates scale true colours, so they go after the scene and before the reduction. With no boxes
  // the luminance cap stays at 1 and no plate appears.
  DarkenPlates(canvas, boxes);
  return Quantise(canvas);
}

issue::Picture MenuPicture(uint16_t entry, const Font& font) {
  // Here the entry number is both the scene and the key to the menu's texts.
  return SceneWithPlates(entry, TextBoxesOnPicture(entry), font);
}

}  // namespace pelko::artgen
