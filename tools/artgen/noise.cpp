// Value noise from an integer hash: lattice values blended with a smooth curve.
#include "tools/artgen/noise.h"

#include <cmath>

namespace pelko::artgen {
namespace {

// Turns a seed and a position into repeatable values without tables or shared state. Hashing gives
// a lattice point its value, ValueNoise blends the four points around a position, and the fractal
// sums stack such layers at rising frequency and halving weight. Random is separate: its result
// depends on how many values were drawn before.
uint32_t Mix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

float Fade(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

float HashToUnit(uint32_t seed, int x, int y) {
  const uint32_t h = Mix32(seed ^ Mix32(static_cast<uint32_t>(x) * 0x9E3779B1u ^
                                        Mix32(static_cast<uint32_t>(y) + 0x632BE5ABu)));
  // The top 24 bits fit a float exactly, so the result can reach 0 but not 1.
  return (h >> 8) / 16777216.0f;
}

float ValueNoise(uint32_t seed, float x, float y) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = Fade(x - fx), ty = Fade(y - fy);
  const float top = HashToUnit(seed, ix, iy) * (1 - tx) + HashToUnit(seed, ix + 1, iy) * tx;
  const float bottom =
      HashToUnit(seed, ix, iy + 1) * (1 - tx) + HashToUnit(seed, ix + 1, iy + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

float Fbm(uint32_t seed, float x, float y, int octaves) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    sum += ValueNoise(seed + octave * 101, x, y) * weight;
    total += weight;
    x = x * 2.03f + 17.1f;
    y = y * 2.03f + 5.3f;
    weight *= 0.5f;
  }
  // Dividing by the weights used, 0.875 for three octaves, keeps the range at 0-1.
  return sum / total;
}

float RidgedFbm(uint32_t seed, float x, float y, int octaves) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int octave = 0; octave < octaves; ++octave) {
    // Folds the noise so that 0.5 becomes a crest of 1 and both extremes become 0.
    const float ridge = 1 - std::fabs(ValueNoise(seed + octave * 131, x, y) * 2 - 1);
    sum += ridge * ridge * weight;
    total += weight;
    x = x * 2.1f + 3.7f;
    y = y * 2.1f + 9.2f;
    weight *= 0.5f;
  }
  return sum / total;
}

uint32_t Random::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

float Random::Unit() {
  return (Next() >> 8) / 16777216.0f;
}

float Random::Between(float low, float high) {
  return low + (high - low) * Unit();
}

}  // namespace pelko::artgen
