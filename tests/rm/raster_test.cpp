// The rasteriser's colours: a lit colour becomes the pixel that the same
// 0x00RRGGBB colour packs to, on the fast 5-6-5 spans and the plain path alike.
#include "platform/rm/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Canvas {
  explicit Canvas(platform::PixelFormat format)
      : pixels(size_t(kSize) * kSize, 0), depth(size_t(kSize) * kSize, 0xFFFF) {
    target.pixels = {reinterpret_cast<uint8_t*>(pixels.data()), kSize * 2, kSize, kSize, format};
    target.depth = depth.data();
    target.depth_pitch = kSize;
    target.right = target.bottom = kSize;
  }
  static constexpr int kSize = 16;
  std::vector<uint16_t> pixels, depth;
  rm::RasterTarget target;
};

// One triangle over the whole canvas, lit grey at `level`, untextured or with
// one white texel; the centre pixel it leaves.
uint16_t DrawGrey(platform::PixelFormat format, float level, bool textured, bool reference) {
  Canvas canvas(format);
  const uint32_t white = 0xFFFFFF;
  rm::RasterFill fill;
  if (textured) fill.texture = {&white, 1, 1, false, 0};
  auto corner = [level](float x, float y) {
    rm::RasterVertex v;
    v.x = x, v.y = y, v.depth = 0.5f, v.red = v.green = v.blue = level;
    return v;
  };
  rm::ForceReferencePath(reference);
  rm::FillTriangle(canvas.target, corner(-20, -20), corner(60, -20), corner(-20, 60), fill);
  rm::ForceReferencePath(false);
  return canvas.pixels[8 * Canvas::kSize + 8];
}

TEST(RasterColours, LitGreyPacksAsTheByteColourOnEveryPath) {
  struct Case {
    float level;
    uint32_t rgb;
    uint16_t pixel565;
  };
  const Case cases[] = {{0.0f, 0x000000, 0x0000},  {0.02f, 0x050505, 0x0020},
                        {0.03f, 0x080808, 0x0841}, {0.5f, 0x808080, 0x8410},
                        {0.98f, 0xFAFAFA, 0xFFDF}, {1.5f, 0xFFFFFF, 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(rm::RgbOf(c.level, c.level, c.level), c.rgb);
    for (bool textured : {false, true})
      for (bool reference : {false, true}) {
        SCOPED_TRACE(textured * 2 + reference);
        EXPECT_EQ(DrawGrey(platform::kFormat565, c.level, textured, reference), c.pixel565);
        EXPECT_EQ(DrawGrey(platform::kFormat555, c.level, textured, reference),
                  platform::PackColor(platform::kFormat555, c.rgb));
      }
  }
}

// Pixels whose centres lie inside the triangle by more than a sliver (a
// centre nearly on an edge may go either way): 1 inside, 0 outside, -1 either.
int CentreInside(const rm::RasterVertex& a, const rm::RasterVertex& b, const rm::RasterVertex& c,
                 float x, float y) {
  auto side = [&](const rm::RasterVertex& p, const rm::RasterVertex& q) {
    const float length = std::hypot(q.x - p.x, q.y - p.y);
    return ((q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x)) / length;
  };
  const float s[3] = {side(a, b), side(b, c), side(c, a)};
  const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  bool inside = true, near = false;
  for (float d : s) {
    d = area > 0 ? d : -d;
    inside = inside && d > 0;
    near = near || std::fabs(d) < 1e-3f;
  }
  return near ? -1 : inside ? 1 : 0;
}

// Triangles sharing an edge, as every mesh's faces do, cover each pixel of
// their union once: the edge walk leaves neither gaps nor doubled pixels, and
// each triangle covers the pixels whose centres lie inside it.
TEST(RasterEdges, TrianglesSharingAnEdgeCoverEachPixelOnce) {
  struct Quad {
    float x[4], y[4];  // corners in order; the triangles are 0 1 2 and 0 2 3
  };
  const Quad quads[] = {{{1.3f, 14.7f, 13.1f, 2.2f}, {0.6f, 1.4f, 15.2f, 12.9f}},
                        {{8.1f, 15.6f, 8.4f, 0.3f}, {-3.2f, 7.7f, 19.1f, 8.2f}},     // clipped
                        {{0.5f, 15.5f, 15.5f, 0.5f}, {2.25f, 2.25f, 3.75f, 3.75f}},  // thin
                        {{2.9f, 3.1f, 12.6f, 3.4f}, {0.2f, 0.4f, 15.9f, 15.3f}}};    // steep
  for (const Quad& q : quads) {
    SCOPED_TRACE(q.x[0]);
    rm::RasterVertex v[4];
    for (int i = 0; i < 4; ++i) v[i].x = q.x[i], v[i].y = q.y[i], v[i].depth = 0.5f;
    const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    std::vector<int> count(size_t(Canvas::kSize) * Canvas::kSize, 0);
    for (const auto& t : triangles) {
      Canvas canvas(platform::kFormat565);
      rm::RasterVertex a = v[t[0]], b = v[t[1]], c = v[t[2]];
      a.red = b.red = c.red = 1;
      rm::FillTriangle(canvas.target, a, b, c, {});
      for (int y = 0; y < Canvas::kSize; ++y)
        for (int x = 0; x < Canvas::kSize; ++x) {
          const bool drawn = canvas.pixels[size_t(y) * Canvas::kSize + x] != 0;
          count[size_t(y) * Canvas::kSize + x] += drawn;
          const int expected = CentreInside(a, b, c, x + 0.5f, y + 0.5f);
          if (expected >= 0) {
            EXPECT_EQ(drawn, expected == 1) << x << "," << y;
          }
        }
    }
    for (int y = 0; y < Canvas::kSize; ++y)
      for (int x = 0; x < Canvas::kSize; ++x) {
        const int inside = std::max(CentreInside(v[0], v[1], v[2], x + 0.5f, y + 0.5f),
                                    CentreInside(v[0], v[2], v[3], x + 0.5f, y + 0.5f));
        if (inside == 1) {
          EXPECT_EQ(count[size_t(y) * Canvas::kSize + x], 1) << x << "," << y;
        }
        EXPECT_LE(count[size_t(y) * Canvas::kSize + x], 1) << x << "," << y;
      }
  }
}

}  // namespace
