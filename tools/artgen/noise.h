// Deterministic noise for the scenes: hashed value noise, fractal sums of it, and a small
// random number source. The same seed gives the same picture on every machine.
#pragma once

#include <cstdint>

namespace pelko::artgen {

float HashToUnit(uint32_t seed, int x, int y);                  // 0-1
float ValueNoise(uint32_t seed, float x, float y);              // 0-1, smooth
float Fbm(uint32_t seed, float x, float y, int octaves);        // 0-1, finer detail each octave
float RidgedFbm(uint32_t seed, float x, float y, int octaves);  // 0-1, sharp crests

class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Next();
  float Unit();  // 0-1
  float Between(float low, float high);

 private:
  uint32_t state_;
};

}  // namespace pelko::artgen
