// Scaling the presented picture on plain pixels: sharp keeps a solid block per
// source pixel and blends only the seams, nearest and linear do as named, and
// every source format converts exactly.
#include "platform/display/scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/display/refresh_pacer.h"

namespace {

using namespace platform;

// A 5-6-5 picture whose neighbouring pixels differ in every channel.
struct Source {
  Source(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels[size_t(y) * w + x] = uint16_t(
            ((x * 7 + y * 3) % 32) << 11 | ((x * 13 + y * 29) % 64) << 5 | ((x * 5 + y * 11) % 32));
  }
  PixelBuffer Buffer() {
    return {reinterpret_cast<uint8_t*>(pixels.data()), width * 2, width, height, kFormat565};
  }
  uint32_t Rgb(int x, int y) const {
    return UnpackColor(kFormat565, pixels[size_t(y) * width + x]);
  }
  int width, height;
  std::vector<uint16_t> pixels;
};

std::vector<uint32_t> Scaled(Source& source, int width, int height, PictureFilter filter) {
  std::vector<uint32_t> out(size_t(width) * size_t(height), 0xDEADBEEF);
  Scaler scaler;
  scaler.Scale(source.Buffer(), {out.data(), width, width, height}, filter);
  return out;
}

int ChannelOf(uint32_t rgb, int channel) { return int(rgb >> (16 - 8 * channel)) & 0xFF; }

// The first and last source pixel that output pixel x's span covers.
std::pair<int, int> Span(int x, int source, int target) {
  return {x * source / target, ((x + 1) * source - 1) / target};
}

struct SharpCase {
  int source_width, source_height, target_width, target_height;
  bool every_pixel_a_block;  // below 2x only a factor like 1.5 gives each its own block
};

class SharpFilter : public testing::TestWithParam<SharpCase> {};

TEST_P(SharpFilter, EachSourcePixelKeepsABlockOfItsColourAndOnlySeamsBlend) {
  const SharpCase c = GetParam();
  Source source(c.source_width, c.source_height);
  const auto out = Scaled(source, c.target_width, c.target_height, PictureFilter::Sharp);
  std::vector<int> pure_pixels(source.pixels.size(), 0);
  int seams_blended = 0;
  for (int y = 0; y < c.target_height; ++y) {
    const auto [top, bottom] = Span(y, c.source_height, c.target_height);
    ASSERT_LE(bottom - top, 1) << "a seam is one output pixel wide";
    for (int x = 0; x < c.target_width; ++x) {
      const auto [left, right] = Span(x, c.source_width, c.target_width);
      const uint32_t got = out[size_t(y) * c.target_width + x];
      if (left == right && top == bottom) {
        ASSERT_EQ(got, source.Rgb(left, top)) << x << "," << y << " lies inside one source pixel";
        ++pure_pixels[size_t(top) * c.source_width + left];
        continue;
      }
      bool blended = true;
      for (int channel = 0; channel < 3; ++channel) {
        int low = 255, high = 0;
        for (int sy = top; sy <= bottom; ++sy)
          for (int sx = left; sx <= right; ++sx) {
            low = std::min(low, ChannelOf(source.Rgb(sx, sy), channel));
            high = std::max(high, ChannelOf(source.Rgb(sx, sy), channel));
          }
        const int value = ChannelOf(got, channel);
        ASSERT_GE(value, low) << x << "," << y;
        ASSERT_LE(value, high) << x << "," << y;
        blended = blended && (low == high || (value != low && value != high));
      }
      seams_blended += blended;
    }
  }
  for (size_t i = 0; c.every_pixel_a_block && i < pure_pixels.size(); ++i)
    ASSERT_GT(pure_pixels[i], 0) << "source pixel " << i << " has no block of its own";
  EXPECT_GT(seams_blended, 0) << "the seams are smoothed, not cut";
}

INSTANTIATE_TEST_SUITE_P(Factors, SharpFilter,
                         testing::Values(SharpCase{64, 48, 96, 72, true},        // 1.5x
                                         SharpCase{64, 48, 144, 108, true},      // 2.25x
                                         SharpCase{640, 480, 1440, 1080, true},  // 1080 lines
                                         SharpCase{64, 48, 93, 70, false}));     // 1.45x

TEST(Scaler, WholeFactorsRepeatPixelsWithEveryFilterButLinear) {
  Source source(40, 30);
  for (PictureFilter filter : {PictureFilter::Sharp, PictureFilter::Nearest}) {
    const auto out = Scaled(source, 120, 90, filter);
    for (int y = 0; y < 90; ++y)
      for (int x = 0; x < 120; ++x)
        ASSERT_EQ(out[size_t(y) * 120 + x], source.Rgb(x / 3, y / 3)) << x << "," << y;
  }
}

// Columns alternating black and white at 1.5x: output column 2 lies wholly in
// source column 1, so sharp and nearest give it white; linear blends it.
TEST(Scaler, OnlyLinearBlursInsideASourcePixel) {
  Source source(8, 2);
  std::fill(source.pixels.begin(), source.pixels.end(), 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 1; x < 8; x += 2) source.pixels[size_t(y) * 8 + x] = 0xFFFF;
  EXPECT_EQ(Scaled(source, 12, 3, PictureFilter::Sharp)[2], 0xFFFFFFu & 0xFFFFFF);
  EXPECT_EQ(Scaled(source, 12, 3, PictureFilter::Nearest)[2], 0xFFFFFFu);
  const uint32_t linear = Scaled(source, 12, 3, PictureFilter::Linear)[2];
  EXPECT_NE(linear, 0xFFFFFFu);
  EXPECT_NE(linear, 0u);
  // Nearest never blends: every output pixel is black or white.
  for (uint32_t v : Scaled(source, 12, 3, PictureFilter::Nearest))
    EXPECT_TRUE(v == 0 || v == 0xFFFFFF) << std::hex << v;
}

TEST(Scaler, AtItsOwnSizeAPictureIsOnlyConverted) {
  struct Case {
    PixelFormat format;
    uint32_t pixel, rgb;
  };
  const Case cases[] = {
      {kFormat565, 0xF800, 0xFF0000},   {kFormat565, 0x07E0, 0x00FF00},
      {kFormat565, 0x001F, 0x0000FF},   {kFormat565, 0x8410, 0x848284},
      {kFormat555, 0x7C00, 0xFF0000},   {kFormat555, 0x4210, 0x848484},
      {kFormat888, 0x123456, 0x123456}, {kFormat8888, 0xAB12CD, 0xAB12CD},
  };
  for (const Case& c : cases) {
    const int bytes = c.format.bits_per_pixel / 8;
    std::vector<uint8_t> memory(size_t(bytes) * 6);
    for (int x = 0; x < 6; ++x)
      for (int i = 0; i < bytes; ++i) memory[size_t(x * bytes + i)] = uint8_t(c.pixel >> (8 * i));
    PixelBuffer frame{memory.data(), bytes * 3, 3, 2, c.format};
    std::vector<uint32_t> out(6);
    Scaler scaler;
    scaler.Scale(frame, {out.data(), 3, 3, 2}, PictureFilter::Sharp);
    for (uint32_t v : out) EXPECT_EQ(v, c.rgb) << std::hex << c.pixel;
  }
}

TEST(Scaler, ShrinkingBlendsNeighboursEvenWhenSharp) {
  Source source(64, 48);
  const auto out = Scaled(source, 32, 24, PictureFilter::Sharp);
  for (uint32_t v : out) ASSERT_NE(v, 0xDEADBEEFu);  // every pixel written
  EXPECT_EQ(AxisTaps(64, 32, PictureFilter::Sharp)[0].weight,
            AxisTaps(64, 32, PictureFilter::Linear)[0].weight);
}

TEST(RefreshPacer, PresentsFollowTheRefreshAndALateOneStartsAgain) {
  RefreshPacer pacer;
  pacer.SetRate(50);  // 20 ms
  const int64_t ms = 1000000;
  EXPECT_EQ(pacer.NextAfter(100 * ms), 100 * ms);  // the first present waits for nothing
  EXPECT_EQ(pacer.NextAfter(103 * ms), 120 * ms);
  EXPECT_EQ(pacer.NextAfter(121 * ms), 140 * ms);
  EXPECT_EQ(pacer.NextAfter(141 * ms), 160 * ms);
  EXPECT_EQ(pacer.NextAfter(200 * ms), 200 * ms);  // a refresh or more late: no catching up
  EXPECT_EQ(pacer.NextAfter(205 * ms), 220 * ms);
  pacer.SetRate(0);  // an unknown rate is taken as 60 Hz
  pacer.NextAfter(0 + 1);
  EXPECT_EQ(pacer.NextAfter(2), 1 + 16666666);
}

}  // namespace
