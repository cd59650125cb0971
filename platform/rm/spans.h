// The rows of a triangle, as the rasteriser hands them to a span routine:
// depth, colour and affine texture coordinates in fixed point, stepped by
// exact integer additions, so that a routine doing several pixels at a time
// computes what the plain one computes pixel by pixel. Perspective-correct
// texture coordinates are planes of u/w, v/w and 1/w in floating point.
//
// Per pixel k of a span (0 at its first pixel), in this order of operations:
//   depth  = clamp((z + k dz + 2^11) >> 12, 0, 65535)           (z in depth units x 4096)
//   colour = c + k dc                                            (1.0 is 2^16)
//   texel  = ((u + k du) >> 16, (v + k dv) >> 16), wrapped        (texels x 2^16, affine)
//   or, perspective, floor((tu + k dtu) (1 / (w + k dw))) texels,
//   the same for v, wrapped                                       (floating point)
//   channel of a colour c (0..2^16) modulated by a texel channel t (0..255):
//     with c held in 0..2^16 - 1 and t widened to 0..2^16 as 257 t + t / 128,
//     m = (c t) >> 16 when textured, else m = c;  byte = (255 m + 2^15) >> 16,
//   which becomes the pixel's channel as every 8-bit colour channel does (its top bits).
// All integer arithmetic wraps at 32 bits.
#pragma once
#include <cstdint>

#include "platform/rm/raster.h"

namespace rm::spans {

constexpr int kDepthBits = 12;  // fraction bits of depth
constexpr int kColorOne = 1 << 16;
constexpr int kTexelBits = 16;  // fraction bits of affine texel coordinates

// What stays the same along every row of one triangle.
struct Setup {
  const RasterTarget* target = nullptr;
  RasterTexture texture;
  bool smooth = false, textured = false, perspective = false;
  int32_t dz = 0, dr = 0, dg = 0, db = 0, du = 0, dv = 0;  // per pixel to the right
  float dtu = 0, dtv = 0, dw = 0;              // per pixel to the right (tu, tv in texels)
  int32_t flat_r = 0, flat_g = 0, flat_b = 0;  // the colour when not smooth
};

// One row: pixels x_begin .. x_end - 1 of row y, and the values at x_begin.
struct Span {
  int y = 0, x_begin = 0, x_end = 0;
  int32_t z = 0, r = 0, g = 0, b = 0, u = 0, v = 0;
  float tu = 0, tv = 0, w = 1;
};

using Routine = void (*)(const Setup& setup, const Span& span);

void Reference(const Setup& setup, const Span& span);  // pixel by pixel, any pixel format

// The fast routine for 5-6-5 targets and untextured or power-of-two textured
// fills, for the processor the program runs on; null when there is none
// (platform/rm/x86/ has them).
Routine Fast(const Setup& setup);

// A channel as an 8-bit value, as the formula above gives it.
inline uint32_t Byte(int32_t c, uint32_t t8, bool textured) {
  uint32_t m = uint32_t(c < 0 ? 0 : c > kColorOne - 1 ? kColorOne - 1 : c);
  if (textured) m = (m * (257 * t8 + (t8 >> 7))) >> 16;
  return (m * 255 + (1u << 15)) >> 16;
}

inline int32_t Step(int32_t start, int32_t step, int k) {  // start + k step, wrapping
  return int32_t(uint32_t(start) + uint32_t(step) * uint32_t(k));
}

inline uint16_t DepthOf(int32_t z) {
  const int32_t d = int32_t(uint32_t(z) + (1u << (kDepthBits - 1))) >> kDepthBits;
  return uint16_t(d < 0 ? 0 : d > 65535 ? 65535 : d);
}

}  // namespace rm::spans
