// The painting primitives. Everything works in screen pixels of the canvas it is given.
#include "tools/artgen/scenery.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "tools/artgen/noise.h"

namespace pelko::artgen {
namespace {

// Paints skies, terrain and solid shapes straight into the caller's canvas. Gradient, plasma,
// fractal and sunburst overwrite what they cover and belong at the start of a scene, while shapes
// blend by coverage and glows add light on top. PaintWater reads rows that are already painted, so
// its result depends on the order of calls. Nothing is kept between calls: all variation comes
// from the seeds passed in.
constexpr float kPi = 3.14159265f;

float DistanceToSegment(float px, float py, float x0, float y0, float x1, float y1) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length2 = dx * dx + dy * dy;
  // Position of the nearest point along the segment, clamped to its ends. A segment of no length
  // counts as its start point, so a stroke can be a dot.
  const float t = length2 > 0 ? Clamp01(((px - x0) * dx + (py - y0) * dy) / length2) : 0;
  return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// Adds light and stops at 1 in each channel, so overlapping glows saturate.
Rgb Add(Rgb a, Rgb b) {
  return {Clamp01(a.r + b.r), Clamp01(a.g + b.g), Clamp01(a.b + b.b)};
}

}  // namespace

void PaintVerticalGradient(Canvas& canvas, const std::vector<RampStop>& ramp, int from, int to) {
  // Both end rows are included. Only the loop is clipped to the canvas; the ramp is still measured
  // from the given start, so a gradient that begins off screen keeps its slope.
  for (int y = std::max(from, 0); y <= std::min(to, canvas.height() - 1); ++y) {
    const Rgb colour = ReadRamp(ramp, float(y - from) / float(std::max(to - from, 1)));
    for (int x = 0; x < canvas.width(); ++x) canvas.at(x, y) = colour;
  }
}

void PaintStars(Canvas& canvas, uint32_t seed, int count, int below, float brightness) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const int x = static_cast<int>(random.Unit() * canvas.width());
    const int y = static_cast<int>(random.Unit() * below);
    // Cubing makes most stars faint: a draw of 0.5 gives only 0.125.
    const float level = std::pow(random.Unit(), 3.0f) * brightness;
    const Rgb tint = Mix(Rgb{0.7f, 0.8f, 1}, Rgb{1, 0.9f, 0.7f}, random.Unit());
    // Skipped only after all of the star's draws, so a star outside the canvas does not change the
    // ones that follow.
    if (!canvas.Contains(x, y)) continue;
    canvas.at(x, y) = Add(canvas.at(x, y), tint * (0.25f + level));
    // Only bright stars get a cross of four dimmer neighbours; at brightness 1 that is about one
    // in five.
    if (level > 0.5f) {
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        canvas.Blend(x + dx, y + dy, tint, level * 0.5f);
      }
    }
  }
}

void PaintGlowingDisc(Canvas& canvas, float cx, float cy, float radius, Rgb colour, float glow) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      if (glow > 0) {
        // Full strength inside the disc, then fading with distance from the rim: for radius 20 it
        // is down to about 0.37 of that 30 pixels out.
        const float halo = glow * std::exp(-std::max(d - radius, 0.0f) / (radius * 1.5f));
        canvas.at(x, y) = Add(canvas.at(x, y), colour * (halo * 0.5f));
      }
      // Coverage runs from 1 to 0 over one pixel and is one half at the rim, which smooths the
      // edge.
      canvas.Blend(x, y, colour, Clamp01(radius - d + 0.5f));
    }
  }
}

void PaintMountains(Canvas& canvas, uint32_t seed, float base_y, float amplitude, float frequency,
                    Rgb top, Rgb bottom) {
  // The weights add up to 1, so the crest stays between base_y - amplitude and base_y.
  auto crest_at = [&](float x) {
    return base_y - amplitude * (0.7f * Fbm(seed, x * frequency, 0.5f, 5) +
                                 0.3f * RidgedFbm(seed + 7, x * frequency * 2.5f, 0.5f, 3));
  };
  // The faces: a ridged field over the whole range, lit from the left by its slope.
  auto face_at = [&](float x, float y) {
    return RidgedFbm(seed + 3, x * 0.035f + y * 0.02f, y * 0.05f, 4);
  };
  for (int x = 0; x < canvas.width(); ++x) {
    const float crest = crest_at(x);
    // Filled down to the bottom of the canvas, so nearer ranges must be painted after farther
    // ones.
    for (int y = std::max(0, int(crest)); y < canvas.height(); ++y) {
      const float depth = Clamp01((y - crest) / (amplitude + 1));
      // The height difference across three pixels stands in for the slope: a face rising to the
      // right is lit, one falling to the right is shaded.
      const float slope = face_at(x + 1.5f, y) - face_at(x - 1.5f, y);
      const float light = Clamp01(0.5f + slope * 4);
      const Rgb colour = Mix(top, bottom, depth) * (0.65f + 0.5f * light);
      // The crest's row is covered in part: a crest at 120.25 covers 0.75 of row 120.
      const float coverage = y == int(crest) ? 1 - (crest - std::floor(crest)) : 1;
      canvas.Blend(x, y, colour, coverage);
    }
  }
}

void PaintWater(Canvas& canvas, uint32_t seed, int horizon, Rgb tint) {
  for (int y = horizon; y < canvas.height(); ++y) {
    const int depth = y - horizon;
    for (int x = 0; x < canvas.width(); ++x) {
      // Noise that changes slowly across and quickly down gives long flat ripples. The shift is at
      // most 1 pixel at the horizon and nearly 4 pixels 49 rows below it.
      const float ripple = (ValueNoise(seed, x * 0.05f, y * 0.9f) - 0.5f) * (2 + depth * 0.12f);
      const int sx = std::clamp(int(x + ripple), 0, canvas.width() - 1);
      // Mirrors the row about the horizon: with the horizon at 150, row 160 reads row 139. Sources
      // lie above the water, so the loop does not read its own output; past the top, row 0
      // repeats.
      const int sy = std::clamp(horizon - 1 - depth, 0, canvas.height() - 1);
      // The tint's share after the 0.6 below is 0.33 at the horizon and about 0.51 49 rows down,
      // so reflections fade towards the viewer.
      const float fade = Clamp01(0.55f + depth * 0.006f);
      canvas.at(x, y) = Mix(canvas.at(sx, sy) * 0.85f, tint, fade * 0.6f);
    }
  }
}

void PaintPlasma(Canvas& canvas, const std::vector<RampStop>& ramp, float phase) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const float u = x / 40.0f, v = y / 40.0f;
      float sum = std::sin(u + phase) + std::sin((v + phase) * 1.3f) +
                  std::sin((u + v) * 0.7f + phase * 2) +
                  std::sin(std::hypot(u - 4, v - 2.5f) * 1.6f - phase);
      // The four waves sum to between -4 and 4. A second sine folds that into 0-1, so the ramp is
      // swept back and forth without jumps.
      canvas.at(x, y) = ReadRamp(ramp, 0.5f + 0.5f * std::sin(sum * kPi * 0.5f));
    }
  }
}

void PaintMandelbrot(Canvas& canvas, double cx, double cy, double span,
                     const std::vector<RampStop>& ramp) {
  constexpr int kIterations = 400;
  const double step = span / canvas.width();
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const std::complex<double> c(cx + (x - canvas.width() / 2.0) * step,
                                   cy + (y - canvas.height() / 2.0) * step);
      std::complex<double> z = 0;
      int i = 0;
      // The norm is the squared magnitude, so the loop runs until |z| reaches 16. Going well past
      // the 2 that proves escape makes the smooth count below more accurate.
      while (i < kIterations && std::norm(z) < 256) {
        z = z * z + c;
        ++i;
      }
      if (i == kIterations) {
        canvas.at(x, y) = {0, 0, 0};
        continue;
      }
      // Removes the steps between whole iteration counts: |z| = 16 gives i - 1, and a larger
      // overshoot gives less. The norm is at least 256 here, so both logarithms are defined.
      const double smooth = i + 1 - std::log2(std::log2(std::norm(z)) / 2);
      // The root widens the colour bands as the counts grow. The ramp starts again each time the
      // value passes 1, first at a count near 21, so a ramp with unlike ends shows a seam there.
      canvas.at(x, y) = ReadRamp(ramp, float(std::fmod(std::sqrt(smooth) * 0.22, 1.0)));
    }
  }
}

void PaintSunburst(Canvas& canvas, float cx, float cy, int rays, Rgb a, Rgb b) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const float angle = std::atan2(y + 0.5f - cy, x + 0.5f - cx);
      // A whole number of rays fits a whole number of waves into the circle, so no seam shows
      // where the angle wraps.
      const float wave = std::sin(angle * rays);
      canvas.at(x, y) = Mix(a, b, SmoothStep(-0.15f, 0.15f, wave));
    }
  }
}

void PaintCheckerFloor(Canvas& canvas, int horizon, Rgb a, Rgb b, Rgb haze) {
  // Starts one row below the horizon, where the distance would be a division by zero.
  for (int y = horizon + 1; y < canvas.height(); ++y) {
    const float distance = 600.0f / (y - horizon);
    for (int x = 0; x < canvas.width(); ++x) {
      const float world_x = (x - canvas.width() / 2.0f) * distance / 160.0f;
      // Floor, not truncation: truncating would join the cells on both sides of the middle into
      // one of double width.
      const bool dark = (int(std::floor(world_x)) + int(std::floor(distance / 8))) & 1;
      // Fog is complete from distance 120 on, which hides the first five rows, where the checks
      // are too fine to draw.
      const float fog = Clamp01(distance / 120.0f);
      canvas.at(x, y) = Mix(dark ? a : b, haze, fog);
    }
  }
}

void PaintSphere(Canvas& canvas, float cx, float cy, float radius, Rgb colour) {
  for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y) {
    for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
      const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
      const float d2 = dx * dx + dy * dy;
      const float coverage = Clamp01((1 - std::sqrt(d2)) * radius + 0.5f);
      if (coverage <= 0) continue;
      // Pixels on the soft rim can lie just outside the sphere, where the root's argument would be
      // negative.
      const float dz = std::sqrt(std::max(0.0f, 1 - d2));
      // The light comes from the upper left and towards the viewer; rows grow downwards, hence the
      // minus signs.
      const float diffuse = Clamp01(-0.5f * dx - 0.6f * dy + 0.62f * dz);
      const float highlight = std::pow(Clamp01(-0.4f * dx - 0.5f * dy + 0.77f * dz), 24.0f);
      const Rgb lit = Add(colour * (0.15f + 0.85f * diffuse), Rgb{1, 1, 1} * highlight);
      canvas.Blend(x, y, lit, coverage);
    }
  }
}

void PaintStroke(Canvas& canvas, float x0, float y0, float x1, float y1, float width, Rgb colour) {
  const float r = width / 2;
  // The box is one pixel larger on each side to leave room for the soft edge.
  for (int y = int(std::min(y0, y1) - r) - 1; y <= int(std::max(y0, y1) + r) + 1; ++y) {
    for (int x = int(std::min(x0, x1) - r) - 1; x <= int(std::max(x0, x1) + r) + 1; ++x) {
      const float d = DistanceToSegment(x + 0.5f, y + 0.5f, x0, y0, x1, y1);
      canvas.Blend(x, y, colour, Clamp01(r - d + 0.5f));
    }
  }
}

void PaintGlowStroke(Canvas& canvas, float x0, float y0, float x1, float y1, float width,
                     Rgb colour) {
  // Three widths out the halo is down to about 0.017, so the cut at the box's edge hardly shows.
  const float reach = width * 3;
  for (int y = int(std::min(y0, y1) - reach); y <= int(std::max(y0, y1) + reach); ++y) {
    for (int x = int(std::min(x0, x1) - reach); x <= int(std::max(x0, x1) + reach); ++x) {
      if (!canvas.Contains(x, y)) continue;
      const float d = DistanceToSegment(x + 0.5f, y + 0.5f, x0, y0, x1, y1);
      const float core = Clamp01(width / 2 - d + 0.5f);
      const float halo = 0.35f * std::exp(-d / width);
      // The larger of the two, not their sum, so the core keeps the given colour. Halos of
      // separate strokes do add up where they overlap.
      canvas.at(x, y) = Add(canvas.at(x, y), colour * std::max(core, halo));
    }
  }
}

void PaintTree(Canvas& canvas, uint32_t seed, float x, float y, float angle, float length,
               float width, int depth, Rgb colour) {
  // Angle 0 points straight up and positive angles lean right.
  const float x1 = x + std::sin(angle) * length, y1 = y - std::cos(angle) * length;
  PaintStroke(canvas, x, y, x1, y1, width, colour);
  // Tested after the stroke, so the last level still draws its twigs. Depth 7 gives eight levels
  // and, with two or three branches at each fork, at least 255 strokes.
  if (depth == 0) return;
  Random random(seed);
  const int branches = 2 + (random.Unit() < 0.3f ? 1 : 0);
  for (int i = 0; i < branches; ++i) {
    // Centres the fan on the parent's direction: two branches get factors -0.5 and 0.5, three get
    // -1, 0 and 1.
    const float spread = (i - (branches - 1) / 2.0f) * random.Between(0.35f, 0.6f);
    PaintTree(canvas, random.Next(), x1, y1, angle + spread + random.Between(-0.15f, 0.15f),
              length * random.Between(0.62f, 0.8f), std::max(width * 0.68f, 0.8f), depth - 1,
              colour);
  }
}

void PaintVignette(Canvas& canvas, float strength) {
  const float cx = canvas.width() / 2.0f, cy = canvas.height() / 2.0f;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      // Scaled to 0 at the centre and 1 in the corners. With strength 0.8 a corner keeps 0.2 of
      // its light and the middle of an edge 0.6; a strength above 1 would turn the corners
      // negative.
      const float d = std::hypot((x - cx) / cx, (y - cy) / cy) / std::sqrt(2.0f);
      canvas.at(x, y) = canvas.at(x, y) * (1 - strength * d * d);
    }
  }
}

}  // namespace pelko::artgen
