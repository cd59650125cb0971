// The rows of a triangle, as the rasteriser hands them to a span routine:
// the edges are walked in fixed point (16 fraction bits) and every value
// over the triangle is a fixed-point plane set up once, so that the rows
// cost a few integer operations each. Along a row, depth, colour and affine
// texture coordinates are stepped by exact integer additions, so that a
// routine doing several pixels at a time computes what the plain one
// computes pixel by pixel. Perspective-correct texture coordinates are
// planes of u/w, v/w and 1/w in floating point.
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
// All integer arithmetic on span values wraps at 32 bits.
#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/rm/raster.h"

namespace rm::spans {

constexpr int kDepthBits = 12;  // fraction bits of depth
constexpr int kColorOne = 1 << 16;
constexpr int kTexelBits = 16;  // fraction bits of affine texel coordinates
constexpr int kPlaneBits = 16;  // fraction bits a plane holds beyond its span value's
constexpr int kEdgeBits = 16;   // fraction bits of an edge's crossing

// A span value over the triangle: at column x of row y it is
// (at + dx (x - x0) + dy (y - y0)) >> kPlaneBits, (x0, y0) the triangle's origin pixel.
struct FixedPlane {
  int64_t at = 0, dx = 0, dy = 0;
};

// A floating-point value over the triangle: at + dx (x - x0) + dy (y - y0).
struct FloatPlane {
  float at, dx, dy;
};

// Where an edge crosses the rows, less half a pixel, with kEdgeBits fraction
// bits: at its first row and per row down. The first pixel at or right of a
// crossing is its column rounded up.
struct EdgeStep {
  int64_t x = 0, step = 0;
};

// Everything the rows of one triangle need, set up once.
struct Setup {
  const RasterTarget* target = nullptr;
  RasterTexture texture;
  bool smooth = false, textured = false, perspective = false;
  int32_t dz = 0, dr = 0, dg = 0, db = 0, du = 0, dv = 0;  // per pixel to the right
  float dtu = 0, dtv = 0, dw = 0;              // per pixel to the right (tu, tv in texels)
  int32_t flat_r = 0, flat_g = 0, flat_b = 0;  // the colour when not smooth
  // Rows y_begin .. y_mid - 1 lie between the long and upper edges, rows
  // y_mid .. y_end - 1 between the long and lower ones.
  int y_begin = 0, y_mid = 0, y_end = 0;
  EdgeStep long_edge, upper, lower;  // upper from y_begin, lower from y_mid
  int x0 = 0, y0 = 0;                // the origin pixel of the planes
  FixedPlane z, r, g, b, u, v;
  FloatPlane tu, tv, w;  // u/w and v/w in texels, 1/w
};

// One row: pixels x_begin .. x_end - 1 of row y, and the values at x_begin.
struct Span {
  int y = 0, x_begin = 0, x_end = 0;
  int32_t z = 0, r = 0, g = 0, b = 0, u = 0, v = 0;
  float tu = 0, tv = 0, w = 1;
};

using Routine = void (*)(const Setup& setup);  // draws every row of the triangle

void Reference(const Setup& setup);  // pixel by pixel, any pixel format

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

inline int32_t ValueAt(const FixedPlane& p, int64_t ox, int64_t oy) {
  return int32_t(uint64_t((p.at + p.dx * ox + p.dy * oy) >> kPlaneBits));
}
inline float ValueAt(const FloatPlane& p, float ox, float oy) {
  return p.at + p.dx * ox + p.dy * oy;
}

// The first column at or right of an edge's crossing, held inside low .. high.
inline int ColumnOf(int64_t x, int low, int high) {
  const int64_t column = (x + ((int64_t(1) << kEdgeBits) - 1)) >> kEdgeBits;
  return int(std::clamp<int64_t>(column, low, high));
}

// The values at the first pixel of the span x_begin .. x_end - 1 of row y.
inline Span SpanAt(const Setup& s, int y, int x_begin, int x_end) {
  Span span;
  span.y = y, span.x_begin = x_begin, span.x_end = x_end;
  const int64_t ox = x_begin - s.x0, oy = y - s.y0;
  span.z = ValueAt(s.z, ox, oy);
  if (s.smooth)
    span.r = ValueAt(s.r, ox, oy), span.g = ValueAt(s.g, ox, oy), span.b = ValueAt(s.b, ox, oy);
  if (s.perspective) {
    const float fx = float(ox), fy = float(oy);
    span.tu = ValueAt(s.tu, fx, fy), span.tv = ValueAt(s.tv, fx, fy), span.w = ValueAt(s.w, fx, fy);
  } else if (s.textured) {
    span.u = ValueAt(s.u, ox, oy), span.v = ValueAt(s.v, ox, oy);
  }
  return span;
}

// Walks the rows of the triangle from the top, handing draw each span that
// has pixels inside the clip rectangle.
template <class Draw>
inline void ForEachSpan(const Setup& s, Draw&& draw) {
  const int left = s.target->left, right = s.target->right;
  int64_t long_x = s.long_edge.x, short_x = s.upper.x, short_step = s.upper.step;
  for (int y = s.y_begin; y < s.y_end; ++y) {
    if (y == s.y_mid) short_x = s.lower.x, short_step = s.lower.step;
    const int x_begin = ColumnOf(std::min(long_x, short_x), left, right);
    const int x_end = ColumnOf(std::max(long_x, short_x), left, right);
    if (x_begin < x_end) draw(SpanAt(s, y, x_begin, x_end));
    long_x += s.long_edge.step, short_x += short_step;
  }
}

}  // namespace rm::spans
