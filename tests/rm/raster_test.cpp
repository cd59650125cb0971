// The rasteriser's colours: a lit colour becomes the pixel that the same
// 0x00RRGGBB colour packs to, on the fast 5-6-5 spans and the plain path alike.
#include "platform/rm/raster.h"

#include <gtest/gtest.h>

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

}  // namespace
