#include "platform/rm/raster.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace rm {
namespace {

struct Channel {
  int shift = 0;
  float max = 0;
  explicit Channel(uint32_t mask)
      : shift(mask ? std::countr_zero(mask) : 0), max(float(mask >> shift)) {}
  uint32_t Pack(float c) const {
    float scaled = std::clamp(c, 0.0f, 1.0f) * max + 0.5f;
    return uint32_t(scaled) << shift;
  }
};

struct Packer {
  Channel red, green, blue;
  explicit Packer(const platform::PixelFormat& f)
      : red(f.red_mask), green(f.green_mask), blue(f.blue_mask) {}
  uint32_t operator()(float r, float g, float b) const { return red.Pack(r) | green.Pack(g) | blue.Pack(b); }
};

void PutPixel(const platform::PixelBuffer& buffer, int x, int y, uint32_t value) {
  uint8_t* p = buffer.pixels + y * buffer.pitch;
  switch (buffer.format.bits_per_pixel) {
    case 16: reinterpret_cast<uint16_t*>(p)[x] = uint16_t(value); break;
    case 32: reinterpret_cast<uint32_t*>(p)[x] = value; break;
    case 24:
      p += x * 3;
      p[0] = uint8_t(value), p[1] = uint8_t(value >> 8), p[2] = uint8_t(value >> 16);
      break;
  }
}

uint16_t DepthValue(float depth) { return uint16_t(std::clamp(depth, 0.0f, 1.0f) * 65535.0f + 0.5f); }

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
  bool Crosses(float y) const { return y0 <= y && y < y1; }
  float XAt(float y) const { return x0 + (y - y0) * slope; }
};

}  // namespace

uint32_t PackColor(const platform::PixelFormat& format, float red, float green, float blue) {
  return Packer(format)(red, green, blue);
}

void FillRect(const platform::PixelBuffer& pixels, int left, int top, int right, int bottom, uint32_t value) {
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, pixels.width), bottom = std::min(bottom, pixels.height);
  for (int y = top; y < bottom; ++y) {
    if (pixels.format.bits_per_pixel == 16) {
      std::fill(pixels.Row16(y) + left, pixels.Row16(y) + right, uint16_t(value));
    } else {
      for (int x = left; x < right; ++x) PutPixel(pixels, x, y, value);
    }
  }
}

void FillTriangle(const RasterTarget& t, const RasterVertex& a, const RasterVertex& b,
                  const RasterVertex& c, const RasterFill& fill) {
  float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::fabs(area) > 1e-12f)) return;  // degenerate, or not a number
  float inv_area = 1.0f / area;
  const bool textured = fill.texture.texels != nullptr;
  const bool perspective = textured && fill.perspective;
  auto plane = [&](float RasterVertex::*field) { return Plane(a.*field, b.*field, c.*field, a, b, c, inv_area); };
  auto weighted = [&](float RasterVertex::*field) {  // field / w, linear on the screen
    return Plane(a.*field * a.inv_w, b.*field * b.inv_w, c.*field * c.inv_w, a, b, c, inv_area);
  };
  Plane depth = plane(&RasterVertex::depth);
  Plane red, green, blue, u, v, inv_w;
  if (fill.smooth) red = plane(&RasterVertex::red), green = plane(&RasterVertex::green), blue = plane(&RasterVertex::blue);
  if (textured) {
    u = perspective ? weighted(&RasterVertex::u) : plane(&RasterVertex::u);
    v = perspective ? weighted(&RasterVertex::v) : plane(&RasterVertex::v);
    if (perspective) inv_w = plane(&RasterVertex::inv_w);
  }
  const Packer pack(t.pixels.format);
  const uint32_t flat_value = pack(a.red, a.green, a.blue);
  const RasterTexture& tex = fill.texture;
  const Edge edges[3] = {Edge(a, b), Edge(b, c), Edge(c, a)};

  float min_y = std::min({a.y, b.y, c.y}), max_y = std::max({a.y, b.y, c.y});
  int y_begin = std::max(t.top, int(std::ceil(std::max(min_y - 0.5f, -1e9f))));
  int y_end = std::min(t.bottom, int(std::ceil(std::min(max_y - 0.5f, 1e9f))));
  for (int y = y_begin; y < y_end; ++y) {
    float yc = y + 0.5f, left = 1e30f, right = -1e30f;
    for (const Edge& e : edges)
      if (e.Crosses(yc)) left = std::min(left, e.XAt(yc)), right = std::max(right, e.XAt(yc));
    if (!(left < right)) continue;
    int x_begin = std::max(t.left, int(std::ceil(std::max(left - 0.5f, -1e9f))));
    int x_end = std::min(t.right, int(std::ceil(std::min(right - 0.5f, 1e9f))));
    float ox = x_begin + 0.5f - a.x, oy = yc - a.y;
    float z = depth.At(ox, oy), r = red.At(ox, oy), g = green.At(ox, oy), bl = blue.At(ox, oy);
    float tu = u.At(ox, oy), tv = v.At(ox, oy), w = inv_w.At(ox, oy);
    uint16_t* zrow = t.depth + y * t.depth_pitch;
    for (int x = x_begin; x < x_end; ++x, z += depth.dx, r += red.dx, g += green.dx, bl += blue.dx,
             tu += u.dx, tv += v.dx, w += inv_w.dx) {
      uint16_t zv = DepthValue(z);
      if (zv > zrow[x]) continue;
      uint32_t value = flat_value;
      float cr = fill.smooth ? r : a.red, cg = fill.smooth ? g : a.green, cb = fill.smooth ? bl : a.blue;
      if (textured) {
        float su = perspective ? tu / w : tu, sv = perspective ? tv / w : tv;
        int tx = int(std::floor(su * tex.width)) % tex.width, ty = int(std::floor(sv * tex.height)) % tex.height;
        if (tx < 0) tx += tex.width;
        if (ty < 0) ty += tex.height;
        uint32_t texel = tex.texels[ty * tex.width + tx];
        if (tex.transparent && texel == tex.key) continue;
        constexpr float k = 1.0f / 255.0f;
        value = pack(cr * float(texel >> 16 & 0xFF) * k, cg * float(texel >> 8 & 0xFF) * k, cb * float(texel & 0xFF) * k);
      } else if (fill.smooth) {
        value = pack(cr, cg, cb);
      }
      zrow[x] = zv;
      PutPixel(t.pixels, x, y, value);
    }
  }
}

void DrawLine(const RasterTarget& t, const RasterVertex& a, const RasterVertex& b) {
  // Clip the segment to the rectangle of pixel centres first (Liang-Barsky),
  // so that far-off end points cost nothing.
  float x0 = a.x, y0 = a.y, dx = b.x - a.x, dy = b.y - a.y, t0 = 0, t1 = 1;
  const float lo_x = t.left + 0.5f, hi_x = t.right - 0.5f, lo_y = t.top + 0.5f, hi_y = t.bottom - 0.5f;
  auto clip = [&](float p, float q) {
    if (p == 0) return q >= 0;
    float r = q / p;
    if (p < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    return t0 <= t1;
  };
  if (!(clip(-dx, x0 - lo_x) && clip(dx, hi_x - x0) && clip(-dy, y0 - lo_y) && clip(dy, hi_y - y0))) return;
  const uint32_t value = PackColor(t.pixels.format, a.red, a.green, a.blue);
  float length = std::max(std::fabs(dx), std::fabs(dy)) * (t1 - t0);
  int steps = std::max(1, int(std::ceil(length)));
  for (int i = 0; i <= steps; ++i) {
    float s = t0 + (t1 - t0) * float(i) / float(steps);
    int x = int(std::floor(x0 + dx * s)), y = int(std::floor(y0 + dy * s));
    if (x < t.left || x >= t.right || y < t.top || y >= t.bottom) continue;
    uint16_t zv = DepthValue(a.depth + (b.depth - a.depth) * s);
    uint16_t& stored = t.depth[y * t.depth_pitch + x];
    if (zv > stored) continue;
    stored = zv;
    PutPixel(t.pixels, x, y, value);
  }
}

}  // namespace rm
