#include "platform/rm/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/contract.h"
#include "platform/rm/spans.h"

namespace rm {
namespace {

// A lit channel (0.0 to 1.0, held inside) as an 8-bit value, rounded to the
// nearest: the renderer's colours become pixels as every 0x00RRGGBB colour does.
inline uint32_t ChannelByte(float c) { return uint32_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct Packer {
  platform::ColorChannels channels;
  explicit Packer(const platform::PixelFormat& f) : channels(f) {}
  uint32_t operator()(float r, float g, float b) const {
    return channels.Pack(ChannelByte(r), ChannelByte(g), ChannelByte(b));
  }
};

// Rounding to whole pixels and texels without a library call. Values are held
// inside the range of int first (a texture coordinate extrapolated just past a
// triangle's edge may be far off; the texel then wraps).
int FloorToInt(float v) {
  v = std::clamp(v, -1e9f, 1e9f);
  int i = int(v);
  return float(i) > v ? i - 1 : i;
}
int CeilToInt(float v) {
  v = std::clamp(v, -1e9f, 1e9f);
  int i = int(v);
  return float(i) < v ? i + 1 : i;
}

// The renderer writes pixels of 16, 24 and 32 bits: the display makes surfaces of no other depth.
bool KnownDepth(const platform::PixelBuffer& pixels) {
  const int bits = pixels.format.bits_per_pixel;
  return bits == 16 || bits == 24 || bits == 32;
}

bool& ReferenceFlag() {
  static bool forced = false;
  return forced;
}
bool ReferencePathForced() { return ReferenceFlag(); }

uint16_t DepthValue(float depth) {
  return uint16_t(std::clamp(depth, 0.0f, 1.0f) * 65535.0f + 0.5f);
}

// An attribute as a plane over the screen: value = at0 + dx (x - x0) + dy (y - y0),
// made from its values at the corners by Corners::Of.
struct Plane {
  float at0, dx, dy;
  float At(float ox, float oy) const { return at0 + dx * ox + dy * oy; }
};

// The corners p, q, r of a triangle as the planes over it need them.
struct Corners {
  float e1x, e1y, e2x, e2y, inv_area;
  Corners(const RasterVertex& p, const RasterVertex& q, const RasterVertex& r, float area)
      : e1x(q.x - p.x), e1y(q.y - p.y), e2x(r.x - p.x), e2y(r.y - p.y), inv_area(1.0f / area) {}
  Plane Of(float a, float b, float c) const {
    return {a, ((b - a) * e2y - (c - a) * e1y) * inv_area,
            ((c - a) * e1x - (b - a) * e2x) * inv_area};
  }
};

// One edge with its end points ordered by y, so that two triangles sharing it
// compute the same crossings and leave neither gaps nor double pixels.
struct Edge {
  float x0, y0, x1, y1, slope;
  Edge(const RasterVertex& a, const RasterVertex& b) {
    const RasterVertex& top = (a.y < b.y || (a.y == b.y && a.x < b.x)) ? a : b;
    const RasterVertex& end = &top == &a ? b : a;
    x0 = top.x, y0 = top.y, x1 = end.x, y1 = end.y;
    slope = y1 > y0 ? (x1 - x0) / (y1 - y0) : 0;
  }
  float XAt(float y) const { return x0 + (y - y0) * slope; }
};

}  // namespace

void ForceReferencePath(bool on) { ReferenceFlag() = on; }

void FillWords(uint16_t* words, int count, uint16_t value) {
  if (count <= 0) return;
  if (uint8_t(value) ==
      uint8_t(value >> 8)) {  // black, white and the cleared depth: one byte repeated
    std::memset(words, uint8_t(value), size_t(count) * 2);
  } else {
    std::fill(words, words + count, value);
  }
}

uint32_t RgbOf(float red, float green, float blue) {
  return ChannelByte(red) << 16 | ChannelByte(green) << 8 | ChannelByte(blue);
}

namespace {

// Fixed point from floating point, held inside the range where steps of a
// span cannot overflow unnoticed (a degenerate triangle's planes are steep).
int32_t Fixed(float v, float one) {
  return int32_t(std::clamp(v * one, -1073741824.0f, 1073741824.0f));
}
int32_t Rounded(float v, float one) {
  return int32_t(std::clamp(v * one + 0.5f, -1073741824.0f, 1073741824.0f));
}

// A plane in the fixed point of spans::FixedPlane, its value at the origin
// pixel rounded to the nearest span unit when `round`, else truncated.
inline __attribute__((always_inline)) spans::FixedPlane FixedOf(const Plane& p, float ox, float oy,
                                                                float one, bool round) {
  constexpr float kPlaneOne = float(int64_t(1) << spans::kPlaneBits), kLimit = 7.0e13f;
  auto fixed = [&](float v) { return int64_t(std::clamp(v * one * kPlaneOne, -kLimit, kLimit)); };
  spans::FixedPlane f{fixed(p.At(ox, oy)), fixed(p.dx), fixed(p.dy)};
  if (round) f.at += int64_t(1) << (spans::kPlaneBits - 1);
  return f;
}

spans::FloatPlane FloatOf(const Plane& p, float ox, float oy, float scale) {
  return {p.At(ox, oy) * scale, p.dx * scale, p.dy * scale};
}

// The edge's crossings from row `first` on, in the fixed point of spans::EdgeStep.
inline __attribute__((always_inline)) spans::EdgeStep StepOf(const Edge& e, int first) {
  constexpr float kEdgeOne = float(1 << spans::kEdgeBits), kLimit = 1e9f;
  auto fixed = [&](float v) { return int64_t(std::clamp(v, -kLimit, kLimit) * kEdgeOne); };
  return {fixed(e.XAt(float(first) + 0.5f) - 0.5f), fixed(e.slope)};
}

}  // namespace

void spans::Reference(const Setup& s) {
  const RasterTexture& tex = s.texture;
  const platform::PixelFormat& f = s.target->pixels.format;
  const platform::ColorChannels channels(f);
  ForEachSpan(s, [&](const Span& span) {
    uint16_t* zrow = s.target->depth + span.y * s.target->depth_pitch;
    for (int x = span.x_begin, k = 0; x < span.x_end; ++x, ++k) {
      const uint16_t zv = DepthOf(Step(span.z, s.dz, k));
      if (zv > zrow[x]) continue;
      uint32_t texel = 0xFFFFFF;
      if (s.textured) {
        int tx, ty;
        if (s.perspective) {
          const float to_w = 1.0f / (span.w + s.dw * float(k));
          tx = FloorToInt((span.tu + s.dtu * float(k)) * to_w);
          ty = FloorToInt((span.tv + s.dtv * float(k)) * to_w);
        } else {
          tx = Step(span.u, s.du, k) >> kTexelBits, ty = Step(span.v, s.dv, k) >> kTexelBits;
        }
        tx %= tex.width, ty %= tex.height;
        if (tx < 0) tx += tex.width;
        if (ty < 0) ty += tex.height;
        texel = tex.texels[ty * tex.width + tx];
        if (tex.transparent && texel == tex.key) continue;
      }
      const int32_t r = s.smooth ? Step(span.r, s.dr, k) : s.flat_r;
      const int32_t g = s.smooth ? Step(span.g, s.dg, k) : s.flat_g;
      const int32_t b = s.smooth ? Step(span.b, s.db, k) : s.flat_b;
      const uint32_t value =
          channels.Pack(Byte(r, texel >> 16 & 0xFF, s.textured),
                        Byte(g, texel >> 8 & 0xFF, s.textured), Byte(b, texel & 0xFF, s.textured));
      zrow[x] = zv;
      s.target->pixels.Store(x, span.y, value);
    }
  });
}

#ifndef SKYFANG_X86_SIMD
// Without vector routines (another processor, or SIMD turned off in the
// build) every span is drawn by the plain routine.
spans::Routine spans::Fast(const Setup&) { return nullptr; }
#endif

void FillTriangle(const RasterTarget& t, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, const RasterFill& fill) {
  SKYFANG_EXPECTS(KnownDepth(t.pixels));
  float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::fabs(area) > 1e-12f)) return;  // degenerate, or not a number
  // Rows from the top corner to the bottom one: the long edge on one side,
  // the two short edges in turn on the other. A triangle between the centres
  // of two rows costs nothing more.
  const RasterVertex* v[3] = {&a, &b, &c};
  if (v[1]->y < v[0]->y) std::swap(v[0], v[1]);
  if (v[2]->y < v[1]->y) std::swap(v[1], v[2]);
  if (v[1]->y < v[0]->y) std::swap(v[0], v[1]);
  const int y_begin = std::max(t.top, CeilToInt(v[0]->y - 0.5f));
  const int y_end = std::min(t.bottom, CeilToInt(v[2]->y - 0.5f));
  if (y_begin >= y_end) return;
  // Nor does one between the centres of two columns.
  const float low_x = std::min({a.x, b.x, c.x}), high_x = std::max({a.x, b.x, c.x});
  if (std::max(t.left, CeilToInt(low_x - 0.5f)) >= std::min(t.right, CeilToInt(high_x - 0.5f)))
    return;

  const RasterTexture& tex = fill.texture;
  const bool textured = tex.texels != nullptr && tex.width > 0 && tex.height > 0;
  const bool perspective = textured && fill.perspective;
  const Corners corners(a, b, c, area);
  auto plane = [&](float RasterVertex::*field) { return corners.Of(a.*field, b.*field, c.*field); };
  auto weighted = [&](float RasterVertex::*field) {  // field / w, linear on the screen
    return corners.Of(a.*field * a.inv_w, b.*field * b.inv_w, c.*field * c.inv_w);
  };
  // Three equal colours (as under saturating light) need no interpolation.
  const bool smooth = fill.smooth && !(a.red == b.red && a.red == c.red && a.green == b.green &&
                                       a.green == c.green && a.blue == b.blue && a.blue == c.blue);
  constexpr float kDepth = 65535.0f * (1 << spans::kDepthBits), kOne = spans::kColorOne;
  spans::Setup s;
  s.target = &t;
  s.texture = tex;
  s.smooth = smooth, s.textured = textured, s.perspective = perspective;
  // The planes' origin: the pixel nearest the first corner inside the clip
  // rectangle, on the first row, so that no plane is extrapolated far.
  s.x0 = std::clamp(FloorToInt(a.x), t.left, std::max(t.left, t.right - 1)), s.y0 = y_begin;
  const float ox = float(s.x0) + 0.5f - a.x, oy = float(s.y0) + 0.5f - a.y;
  const Plane depth = plane(&RasterVertex::depth);
  s.z = FixedOf(depth, ox, oy, kDepth, true);
  s.dz = Rounded(depth.dx, kDepth);
  if (smooth) {
    const Plane red = plane(&RasterVertex::red), green = plane(&RasterVertex::green),
                blue = plane(&RasterVertex::blue);
    s.r = FixedOf(red, ox, oy, kOne, true), s.g = FixedOf(green, ox, oy, kOne, true),
    s.b = FixedOf(blue, ox, oy, kOne, true);
    s.dr = Rounded(red.dx, kOne), s.dg = Rounded(green.dx, kOne), s.db = Rounded(blue.dx, kOne);
  }
  s.flat_r = Rounded(a.red, kOne), s.flat_g = Rounded(a.green, kOne),
  s.flat_b = Rounded(a.blue, kOne);
  if (perspective) {
    const Plane u = weighted(&RasterVertex::u), v = weighted(&RasterVertex::v),
                inv_w = plane(&RasterVertex::inv_w);
    s.tu = FloatOf(u, ox, oy, float(tex.width)), s.tv = FloatOf(v, ox, oy, float(tex.height));
    s.w = FloatOf(inv_w, ox, oy, 1.0f);
    s.dtu = s.tu.dx, s.dtv = s.tv.dx, s.dw = s.w.dx;
  } else if (textured) {
    const Plane u = plane(&RasterVertex::u), v = plane(&RasterVertex::v);
    constexpr float kTexel = 1 << spans::kTexelBits;
    s.u = FixedOf(u, ox, oy, float(tex.width) * kTexel, false);
    s.v = FixedOf(v, ox, oy, float(tex.height) * kTexel, false);
    s.du = Fixed(u.dx * float(tex.width), kTexel), s.dv = Fixed(v.dx * float(tex.height), kTexel);
  }
  s.y_begin = y_begin, s.y_end = y_end;
  s.y_mid = std::clamp(CeilToInt(v[1]->y - 0.5f), y_begin, y_end);
  s.long_edge = StepOf(Edge(*v[0], *v[2]), y_begin);
  s.upper = StepOf(Edge(*v[0], *v[1]), y_begin);
  s.lower = StepOf(Edge(*v[1], *v[2]), s.y_mid);
  spans::Routine draw = ReferencePathForced() ? nullptr : spans::Fast(s);
  (draw ? draw : spans::Reference)(s);
}

void DrawLine(const RasterTarget& t, const RasterVertex& a, const RasterVertex& b) {
  SKYFANG_EXPECTS(KnownDepth(t.pixels));
  // Clip the segment to the rectangle of pixel centres first (Liang-Barsky),
  // so that far-off end points cost nothing.
  if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y)))
    return;
  float x0 = a.x, y0 = a.y, dx = b.x - a.x, dy = b.y - a.y, t0 = 0, t1 = 1;
  const float lo_x = t.left + 0.5f, hi_x = t.right - 0.5f, lo_y = t.top + 0.5f,
              hi_y = t.bottom - 0.5f;
  auto clip = [&](float p, float q) {
    if (p == 0) return q >= 0;
    float r = q / p;
    if (p < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    return t0 <= t1;
  };
  if (!(clip(-dx, x0 - lo_x) && clip(dx, hi_x - x0) && clip(-dy, y0 - lo_y) && clip(dy, hi_y - y0)))
    return;
  const uint32_t value = Packer(t.pixels.format)(a.red, a.green, a.blue);
  float length = std::max(std::fabs(dx), std::fabs(dy)) * (t1 - t0);
  int steps = std::max(1, int(std::ceil(length)));
  for (int i = 0; i <= steps; ++i) {
    float s = t0 + (t1 - t0) * float(i) / float(steps);
    int x = FloorToInt(x0 + dx * s), y = FloorToInt(y0 + dy * s);
    if (x < t.left || x >= t.right || y < t.top || y >= t.bottom) continue;
    uint16_t zv = DepthValue(a.depth + (b.depth - a.depth) * s);
    uint16_t& stored = t.depth[y * t.depth_pitch + x];
    if (zv > stored) continue;
    stored = zv;
    t.pixels.Store(x, y, value);
  }
}

}  // namespace rm
