// The intro: a sunset over a lake, a plasma, a fractal, and the title that bounces in.
#include "tools/artgen/lettering.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/quantise.h"
#include "tools/artgen/scenery.h"

namespace pelko::artgen {
namespace {

// Intro pictures start on a true-colour canvas, take any background before their lettering, and
// end in Quantise, which returns the indexed picture. The wording comes from ArtWords, so its
// length can vary with the language while the rows stay fixed. Both letter fills turn abruptly
// from light to dark near half height, like a horizon mirrored in metal: in the 64-row letters of
// scale 4, this gold goes brown between rows 29 and 35.
const std::vector<RampStop> kGoldFill = {{0, FromBytes(255, 250, 200)},
                                         {0.45f, FromBytes(250, 190, 40)},
                                         {0.55f, FromBytes(170, 90, 10)},
                                         {1, FromBytes(255, 210, 90)}};

// The break is sharper than in the gold: at scale 3 the letters are 48 rows high, and blue gives
// way to near black between rows 23 and 25.
const std::vector<RampStop> kChromeFill = {{0, FromBytes(230, 240, 255)},
                                           {0.48f, FromBytes(120, 150, 210)},
                                           {0.52f, FromBytes(40, 30, 60)},
                                           {1, FromBytes(200, 170, 230)}};

void CentreSmallText(Canvas& canvas, const Font& font, std::u32string_view text, int y,
                     Rgb colour) {
  // A text wider than the canvas gets a negative x; Blend drops the pixels outside, so it loses
  // both ends instead of failing.
  DrawSmallText(canvas, font, text, (canvas.width() - SmallTextWidth(text)) / 2, y, colour);
}

}  // namespace

issue::Picture IntroLandscape(const Font& font, const ArtWords& words) {
  constexpr int kHorizon = 140;
  Canvas canvas(issue::kPictureWidth, issue::kPictureHeight);
  PaintVerticalGradient(canvas,
                        {{0, FromBytes(20, 10, 60)},
                         {0.45f, FromBytes(120, 40, 110)},
                         {0.8f, FromBytes(240, 110, 60)},
                         {1, FromBytes(255, 210, 120)}},
                        0, kHorizon);
  PaintStars(canvas, 7, 60, 50, 0.6f);
  PaintGlowingDisc(canvas, 200, 118, 18, FromBytes(255, 230, 150), 0.9f);
  // Later ranges paint over earlier ones, so they run from the palest to the darkest.
  PaintMountains(canvas, 11, 128, 50, 0.012f, FromBytes(110, 70, 140), FromBytes(150, 90, 130));
  PaintMountains(canvas, 23, 138, 38, 0.02f, FromBytes(60, 30, 80), FromBytes(80, 40, 80));
  PaintMountains(canvas, 37, kHorizon, 16, 0.035f, FromBytes(25, 12, 35), FromBytes(20, 10, 25));
  PaintWater(canvas, 41, kHorizon, FromBytes(20, 20, 60));
  CentreSmallText(canvas, font, words.team, 20, FromBytes(255, 230, 190));
  CentreSmallText(canvas, font, words.presents, 38, FromBytes(255, 200, 150));
  return Quantise(canvas);
}

issue::Picture IntroPlasma(const Font& font, const ArtWords& words) {
  Canvas canvas(issue::kPictureWidth, issue::kPictureHeight);
  PaintPlasma(canvas,
              {{0, FromBytes(10, 0, 40)},
               {0.3f, FromBytes(60, 20, 140)},
               {0.55f, FromBytes(200, 60, 160)},
               {0.8f, FromBytes(250, 170, 90)},
               {1, FromBytes(255, 250, 210)}},
              0.7f);
  PaintVignette(canvas, 0.6f);
  CentreSmallText(canvas, font, words.a_real, 58, {1, 1, 1});
  const std::u32string_view word = words.diskmag;
  BigLetterStyle style{3, kChromeFill};
  DrawBigText(canvas, font, word, (issue::kPictureWidth - BigTextWidth(word, 3)) / 2, 80, style);
  return Quantise(canvas);
}

issue::Picture IntroFractal(const Font& font, const ArtWords& words) {
  Canvas canvas(issue::kPictureWidth, issue::kPictureHeight);
  PaintMandelbrot(canvas, -0.7453, 0.1127, 0.012,
                  {{0, FromBytes(0, 0, 20)},
                   {0.25f, FromBytes(20, 60, 150)},
                   {0.5f, FromBytes(240, 250, 255)},
                   {0.7f, FromBytes(250, 170, 40)},
                   {0.85f, FromBytes(120, 20, 40)},
                   {1, FromBytes(0, 0, 20)}});
  BigLetterStyle style{4, kGoldFill};
  // The year is 4 * 8 * 4 = 128 pixels wide and 64 high: in a 320x200 picture it starts at column
  // 180 and leaves 12 pixels on the right and below.
  DrawBigText(canvas, font, U"1995", issue::kPictureWidth - BigTextWidth(U"1995", 4) - 12, 124,
              style);
  // These rows overlap the year's, so a text of up to 20 characters (columns 14 to 173) stays
  // clear of it.
  DrawSmallText(canvas, font, words.issue_season, 14, 176, FromBytes(255, 240, 200));
  return Quantise(canvas);
}

issue::Picture TitlePicture(const Font& font, const ArtWords& words) {
  constexpr float kScale = 7;
  Canvas canvas(issue::kPictureWidth, issue::kPictureHeight);
  const std::u32string_view title = U"PELKO";
  BigLetterStyle style{kScale, kGoldFill};
  style.outline = FromBytes(90, 30, 0);
  style.shadow_offset = 5;
  // At scale 7 the title fills rows 18 to 129, and its shadow and outline reach about row 136,
  // short of the slogan at 146.
  DrawBigText(canvas, font, title, (issue::kPictureWidth - BigTextWidth(title, kScale)) / 2, 18,
              style);
  CentreSmallText(canvas, font, words.slogan, 146, FromBytes(250, 220, 150));
  return Quantise(canvas);
}

}  // namespace pelko::artgen
