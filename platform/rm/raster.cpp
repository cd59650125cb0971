#include "platform/rm/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/contract.h"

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

constexpr float kByte = 1.0f / 255.0f;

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

// An attribute as a plane over the screen: value = at0 + dx (x - x0) + dy (y - y0).
struct Plane {
  float at0 = 0, dx = 0, dy = 0;
  Plane() = default;
  Plane(float a, float b, float c, const RasterVertex& p, const RasterVertex& q,
        const RasterVertex& r, float inv_area) {
    float e1x = q.x - p.x, e1y = q.y - p.y, e2x = r.x - p.x, e2y = r.y - p.y;
    at0 = a;
    dx = ((b - a) * e2y - (c - a) * e1y) * inv_area;
    dy = ((c - a) * e1x - (b - a) * e2x) * inv_area;
  }
  float At(float ox, float oy) const { return at0 + dx * ox + dy * oy; }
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

// Everything a span needs, set up once per triangle.
struct TriangleSetup {
  const RasterTarget* target;
  const RasterFill* fill;
  const RasterVertex* a;
  Plane depth, red, green, blue, u, v, inv_w;
  uint32_t flat_value;
  Packer pack;
  TriangleSetup(const RasterTarget& t, const RasterFill& f, const RasterVertex& a_)
      : target(&t), fill(&f), a(&a_), pack(t.pixels.format) {}
};

// The plain path: every pixel decides everything on its own.
void SpanReference(const TriangleSetup& s, int y, int x_begin, int x_end, float ox, float oy) {
  const RasterTexture& tex = s.fill->texture;
  const bool textured = tex.texels != nullptr, perspective = textured && s.fill->perspective;
  const bool smooth = s.fill->smooth;
  float z = s.depth.At(ox, oy), r = s.red.At(ox, oy), g = s.green.At(ox, oy), b = s.blue.At(ox, oy);
  float tu = s.u.At(ox, oy), tv = s.v.At(ox, oy), w = s.inv_w.At(ox, oy);
  uint16_t* zrow = s.target->depth + y * s.target->depth_pitch;
  for (int x = x_begin; x < x_end; ++x, z += s.depth.dx, r += s.red.dx, g += s.green.dx,
           b += s.blue.dx, tu += s.u.dx, tv += s.v.dx, w += s.inv_w.dx) {
    uint16_t zv = DepthValue(z);
    if (zv > zrow[x]) continue;
    uint32_t value = s.flat_value;
    float cr = smooth ? r : s.a->red, cg = smooth ? g : s.a->green, cb = smooth ? b : s.a->blue;
    if (textured) {
      float to_w = perspective ? 1.0f / w : 1.0f, su = tu * to_w, sv = tv * to_w;
      int tx = FloorToInt(su * tex.width) % tex.width,
          ty = FloorToInt(sv * tex.height) % tex.height;
      if (tx < 0) tx += tex.width;
      if (ty < 0) ty += tex.height;
      uint32_t texel = tex.texels[ty * tex.width + tx];
      if (tex.transparent && texel == tex.key) continue;
      value = s.pack(cr * float(texel >> 16 & 0xFF) * kByte, cg * float(texel >> 8 & 0xFF) * kByte,
                     cb * float(texel & 0xFF) * kByte);
    } else if (smooth) {
      value = s.pack(cr, cg, cb);
    }
    zrow[x] = zv;
    s.target->pixels.Store(x, y, value);
  }
}

// The packer's arithmetic with the 5-6-5 fields fixed.
inline __attribute__((always_inline)) uint32_t Pack565(float r, float g, float b) {
  return ChannelByte(r) >> 3 << 11 | ChannelByte(g) >> 2 << 5 | ChannelByte(b) >> 3;
}

// The fast path for 5-6-5 pixels: the choices are made once per triangle and
// power-of-two textures wrap with a mask. The arithmetic is the reference's,
// step for step, so both paths give the same pixels.
template <bool kSmooth, bool kTextured, bool kPerspective>
void SpanFast565(const TriangleSetup& s, int y, int x_begin, int x_end, float ox, float oy) {
  const RasterTexture& tex = s.fill->texture;
  const int wmask = tex.width - 1, hmask = tex.height - 1;
  float z = s.depth.At(ox, oy), r = s.red.At(ox, oy), g = s.green.At(ox, oy), b = s.blue.At(ox, oy);
  float tu = s.u.At(ox, oy), tv = s.v.At(ox, oy), w = s.inv_w.At(ox, oy);
  const float dz = s.depth.dx, dr = s.red.dx, dg = s.green.dx, db = s.blue.dx;
  const float du = s.u.dx, dv = s.v.dx, dw = s.inv_w.dx;
  uint16_t* zrow = s.target->depth + y * s.target->depth_pitch;
  uint16_t* row = s.target->pixels.Row16(y);
  const float fr = s.a->red, fg = s.a->green, fb = s.a->blue;
  for (int x = x_begin; x < x_end;
       ++x, z += dz, r += dr, g += dg, b += db, tu += du, tv += dv, w += dw) {
    uint16_t zv = DepthValue(z);
    if (zv > zrow[x]) continue;
    uint32_t value = s.flat_value;
    if constexpr (kTextured) {
      float to_w = kPerspective ? 1.0f / w : 1.0f, su = tu * to_w, sv = tv * to_w;
      int tx = FloorToInt(su * tex.width) & wmask, ty = FloorToInt(sv * tex.height) & hmask;
      uint32_t texel = tex.texels[ty * tex.width + tx];
      if (tex.transparent && texel == tex.key) continue;
      float cr = kSmooth ? r : fr, cg = kSmooth ? g : fg, cb = kSmooth ? b : fb;
      value = Pack565(cr * float(texel >> 16 & 0xFF) * kByte, cg * float(texel >> 8 & 0xFF) * kByte,
                      cb * float(texel & 0xFF) * kByte);
    } else if constexpr (kSmooth) {
      value = Pack565(r, g, b);
    }
    zrow[x] = zv;
    row[x] = uint16_t(value);
  }
}

using SpanFunction = void (*)(const TriangleSetup&, int, int, int, float, float);

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

SpanFunction ChooseSpan(const RasterTarget& t, const RasterFill& fill) {
  const RasterTexture& tex = fill.texture;
  const bool textured = tex.texels != nullptr;
  const bool is565 = t.pixels.format == platform::kFormat565;
  if (ReferencePathForced() || !is565 ||
      (textured && !(IsPowerOfTwo(tex.width) && IsPowerOfTwo(tex.height))))
    return SpanReference;
  if (!textured)
    return fill.smooth ? SpanFast565<true, false, false> : SpanFast565<false, false, false>;
  if (fill.perspective)
    return fill.smooth ? SpanFast565<true, true, true> : SpanFast565<false, true, true>;
  return fill.smooth ? SpanFast565<true, true, false> : SpanFast565<false, true, false>;
}

}  // namespace

void FillTriangle(const RasterTarget& t, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, const RasterFill& fill) {
  SKYFANG_EXPECTS(KnownDepth(t.pixels));
  float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::fabs(area) > 1e-12f)) return;  // degenerate, or not a number
  float inv_area = 1.0f / area;
  const bool textured = fill.texture.texels != nullptr;
  const bool perspective = textured && fill.perspective;
  auto plane = [&](float RasterVertex::*field) {
    return Plane(a.*field, b.*field, c.*field, a, b, c, inv_area);
  };
  auto weighted = [&](float RasterVertex::*field) {  // field / w, linear on the screen
    return Plane(a.*field * a.inv_w, b.*field * b.inv_w, c.*field * c.inv_w, a, b, c, inv_area);
  };
  // Three equal colours (as under saturating light) need no interpolation.
  RasterFill effective = fill;
  if (fill.smooth && a.red == b.red && a.red == c.red && a.green == b.green && a.green == c.green &&
      a.blue == b.blue && a.blue == c.blue)
    effective.smooth = false;
  TriangleSetup s(t, effective, a);
  s.depth = plane(&RasterVertex::depth);
  if (effective.smooth)
    s.red = plane(&RasterVertex::red), s.green = plane(&RasterVertex::green),
    s.blue = plane(&RasterVertex::blue);
  if (textured) {
    s.u = perspective ? weighted(&RasterVertex::u) : plane(&RasterVertex::u);
    s.v = perspective ? weighted(&RasterVertex::v) : plane(&RasterVertex::v);
    if (perspective) s.inv_w = plane(&RasterVertex::inv_w);
  }
  s.flat_value = s.pack(a.red, a.green, a.blue);
  const SpanFunction span = ChooseSpan(t, effective);
  // Rows from the top corner to the bottom one: the long edge on one side,
  // the two short edges in turn on the other.
  const RasterVertex* v[3] = {&a, &b, &c};
  std::sort(v, v + 3, [](const RasterVertex* p, const RasterVertex* q) { return p->y < q->y; });
  const Edge long_edge(*v[0], *v[2]), upper(*v[0], *v[1]), lower(*v[1], *v[2]);
  int y_begin = std::max(t.top, CeilToInt(v[0]->y - 0.5f));
  int y_end = std::min(t.bottom, CeilToInt(v[2]->y - 0.5f));
  for (int y = y_begin; y < y_end; ++y) {
    float yc = y + 0.5f;
    const Edge& short_edge = yc < v[1]->y ? upper : lower;
    float x0 = long_edge.XAt(yc), x1 = short_edge.XAt(yc);
    float left = std::min(x0, x1), right = std::max(x0, x1);
    int x_begin = std::max(t.left, CeilToInt(left - 0.5f));
    int x_end = std::min(t.right, CeilToInt(right - 0.5f));
    if (x_begin < x_end) span(s, y, x_begin, x_end, x_begin + 0.5f - a.x, yc - a.y);
  }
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
