// Deterministic randomness for the generators, so every build makes the same files.
#pragma once

#include <cstdint>

namespace datagen {

class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Next();                  // 32 random bits (xorshift)
  float Unit();                     // uniform in [0, 1)
  float Range(float lo, float hi);  // uniform in [lo, hi)

 private:
  uint32_t state_;
};

float ValueNoise(float x, float y, uint32_t seed);            // smooth noise in [0, 1]
float Fractal(float x, float y, int octaves, uint32_t seed);  // summed octaves, in [0, 1]
float Smoothstep(float edge0, float edge1, float x);          // 0 below edge0, 1 above edge1

}  // namespace datagen
