// The painting primitives that the pictures are composed of: skies, mountains and water,
// stars and planets, plasma, fractals, sunbursts, floors, spheres and brush strokes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/artgen/canvas.h"

namespace pelko::artgen {

// Rows top to bottom coloured from the ramp (0 at row `from`, 1 at row `to`).
void PaintVerticalGradient(Canvas& canvas, const std::vector<RampStop>& ramp, int from, int to);
// Stars above row `below`: single pixels, a few brighter with a small cross.
void PaintStars(Canvas& canvas, uint32_t seed, int count, int below, float brightness = 1);
// A disc with a soft glow around it.
void PaintGlowingDisc(Canvas& canvas, float cx, float cy, float radius, Rgb colour, float glow);
// A mountain range whose crest wanders around `base_y`; lit from the left.
void PaintMountains(Canvas& canvas, uint32_t seed, float base_y, float amplitude, float frequency,
                    Rgb top, Rgb bottom);
// Mirrors the rows above the horizon below it, with ripples and a tint.
void PaintWater(Canvas& canvas, uint32_t seed, int horizon, Rgb tint);
// The classic sum of sines, read through a ramp.
void PaintPlasma(Canvas& canvas, const std::vector<RampStop>& ramp, float phase);
// The Mandelbrot set around (cx, cy), `span` wide, outside coloured smoothly from the ramp.
void PaintMandelbrot(Canvas& canvas, double cx, double cy, double span,
                     const std::vector<RampStop>& ramp);
// Alternating rays around a centre.
void PaintSunburst(Canvas& canvas, float cx, float cy, int rays, Rgb a, Rgb b);
// A chequered floor in perspective from the horizon down, fading into the distance.
void PaintCheckerFloor(Canvas& canvas, int horizon, Rgb a, Rgb b, Rgb haze);
// A shaded ball lit from the upper left, with a highlight.
void PaintSphere(Canvas& canvas, float cx, float cy, float radius, Rgb colour);
// A stroke with round ends, anti-aliased.
void PaintStroke(Canvas& canvas, float x0, float y0, float x1, float y1, float width, Rgb colour);
// A stroke that glows: a bright core and a wide faint halo, added to the picture.
void PaintGlowStroke(Canvas& canvas, float x0, float y0, float x1, float y1, float width,
                     Rgb colour);
// A branching tree from (x, y) growing at `angle` (radians, 0 is up).
void PaintTree(Canvas& canvas, uint32_t seed, float x, float y, float angle, float length,
               float width, int depth, Rgb colour);
// Darkens towards the corners.
void PaintVignette(Canvas& canvas, float strength);

}  // namespace pelko::artgen
