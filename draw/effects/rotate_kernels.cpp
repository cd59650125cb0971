// Fast path of the rotation: only the clip window is walked, and each axis
// of the mapping (source coordinate from the scaled coordinate / 360) is
// looked up in a table built once per call, or once per row when the zoom
// changes from row to row. A table entry is the source column or row, or -1
// outside the picture, so the per-pixel work is the two additions, two
// divisions by the constant 360, two lookups and the copy.
#include "draw/effects/rotate_kernels.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "draw/effects/reference.h"

namespace effects {

namespace {

// Source coordinates for scaled coordinates u with u / 360 in [first, first + size).
struct AxisMap {
  std::vector<int32_t> index;
  int32_t first = 0;

  void Build(int32_t lowest, int32_t highest, int offset, bool zoomed, float zoom, bool tile, int size) {
    first = lowest;
    index.resize(highest - lowest + 1);
    for (int32_t q = lowest; q <= highest; ++q) {
      int32_t s = q - offset;
      if (zoomed) s = ZoomedCoordinate(s, zoom);
      if (tile) s = std::abs(s) % size;
      else if (s < 0 || s >= size) s = -1;
      index[q - lowest] = s;
    }
  }
};

// The range of u / 360 along a segment from u0 in count steps of du.
void QuotientRange(int32_t u0, int32_t du, int count, int32_t& lowest, int32_t& highest) {
  const int32_t u1 = u0 + du * (count - 1);
  lowest = std::min(u0, u1) / 360;
  highest = std::max(u0, u1) / 360;
}

// Level tables of the shaded member: trunc(level x factor), exactly as the reference.
struct ShadeTables {
  std::vector<int32_t> red, green, blue;
  ShadeTables(const ChannelLayout& l, const Rotation& r) {
    auto fill = [](std::vector<int32_t>& t, uint32_t max, int shift, float factor) {
      const uint32_t levels = std::min<uint32_t>(max, 0xFFFFu >> shift) + 1;
      t.resize(levels);
      for (uint32_t v = 0; v < levels; ++v) t[v] = TruncLevel(static_cast<long double>(v) * factor);
    };
    fill(red, l.red_max, l.red_shift, r.red);
    fill(green, l.green_max, l.green_shift, r.green);
    fill(blue, l.blue_max, l.blue_shift, r.blue);
  }
  uint16_t operator()(const ChannelLayout& l, uint32_t p) const {
    return Pack(l, red[Level(p, l.red_shift, l.red_max)], green[Level(p, l.green_shift, l.green_max)],
                blue[Level(p, l.blue_shift, l.blue_max)]);
  }
};

template <class Write>
inline void WalkRow(const PixelRect& src, uint16_t* __restrict out, int count, int32_t u, int32_t v,
                    int32_t du, int32_t dv, const AxisMap& mu, const AxisMap& mv, Write write) {
  const int32_t* tu = mu.index.data();
  const int32_t* tv = mv.index.data();
  const int32_t fu = mu.first, fv = mv.first;
  const uint16_t* pixels = src.first;
  const ptrdiff_t stride = src.stride;
  for (int x = 0; x < count; ++x, u += du, v += dv) {
    const int32_t su = tu[u / 360 - fu], sv = tv[v / 360 - fv];
    if ((su | sv) < 0) continue;
    const uint16_t p = pixels[sv * stride + su];
    if (p != 0) out[x] = write(p);
  }
}

}  // namespace

void DrawRotated(const PixelRect& src, const RotateTarget& t, const Rotation& r,
                 const ChannelLayout& l) {
  if (ReferencePathForced()) return reference::DrawRotated(src, t, r, l);
  const int sw = src.width, sh = src.height;
  const int ww = t.window.width, wh = t.window.height;
  if (sw <= 0 || sh <= 0 || ww <= 0 || wh <= 0) return;
  const int cx = t.width / 2, cy = t.height / 2;
  const int ox = (t.width - sw) / 2, oy = (t.height - sh) / 2;
  const int32_t S = r.sine, C = r.cosine;
  // Scaled source coordinates of the window's top-left pixel.
  const int32_t U = 360 * cx - cx * C + cy * S - t.y0 * S + t.x0 * C;
  const int32_t V = 360 * cy - cx * S - cy * C + t.y0 * C + t.x0 * S;

  AxisMap mu, mv;
  auto build = [&](int32_t u_top, int32_t v_top, int rows, float zx, float zy) {
    int32_t lo, hi, lo2, hi2;
    QuotientRange(u_top, C, ww, lo, hi);
    QuotientRange(u_top - S * (rows - 1), C, ww, lo2, hi2);
    mu.Build(std::min(lo, lo2), std::max(hi, hi2), ox, r.zoomed, zx, r.tile, sw);
    QuotientRange(v_top, S, ww, lo, hi);
    QuotientRange(v_top + C * (rows - 1), S, ww, lo2, hi2);
    mv.Build(std::min(lo, lo2), std::max(hi, hi2), oy, r.zoomed, zy, r.tile, sh);
  };

  if (!r.shaded) {
    build(U, V, wh, r.zoom_x, r.zoom_y);
    for (int y = 0; y < wh; ++y)
      WalkRow(src, t.window.Row(y), ww, U - y * S, V + y * C, C, S, mu, mv, [](uint16_t p) { return p; });
    return;
  }
  const ShadeTables shade(l, r);
  float zx = r.zoom_x, zy = r.zoom_y;
  for (int y = 0; y < t.y0; ++y) {
    zx += r.step_x;
    zy += r.step_y;
  }
  for (int y = 0; y < wh; ++y) {
    const int32_t u = U - y * S, v = V + y * C;
    build(u, v, 1, zx, zy);
    WalkRow(src, t.window.Row(y), ww, u, v, C, S, mu, mv, [&](uint16_t p) { return shade(l, p); });
    zx += r.step_x;
    zy += r.step_y;
  }
}

}  // namespace effects
