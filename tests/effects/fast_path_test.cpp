// The fast kernels against the plain reference path, pixel for pixel, on
// random pictures in 5-6-5 and 5-5-5, with awkward sizes, weights and angles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "draw/effects/reference.h"
#include "kernel_fixture.h"

using namespace effects;
using namespace effects_test;

namespace {

// Runs draw on two copies of the same pictures, once on each path.
template <class Draw>
void ExpectSamePixels(std::mt19937& rng, int w, int h, Draw draw) {
  Image src(w, h), dst(w, h);
  src.Randomise(rng);
  dst.Randomise(rng, 1000);
  Image fast = dst, plain = dst;
  UseReferencePath(false);
  draw(src, fast);
  UseReferencePath(true);
  draw(src, plain);
  UseReferencePath(false);
  ASSERT_EQ(fast.pixels, plain.pixels) << w << " x " << h;
}

class BothPaths : public ::testing::TestWithParam<ChannelLayout> {};

TEST_P(BothPaths, ColourKernels) {
  const ChannelLayout l = GetParam();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float weights[][3] = {
      {0.5f, 0.5f, 0.5f},  {0.3f, 0.7f, 0.1f},     {std::nextafter(0.3f, 1.0f), 0.99f, 0.01f},
      {1e-30f, 1.0f, 0.f}, {-0.5f, 1.5f, 2.25f},   {3e9f, 1e-9f, nan},
      {0.6f, 0.7f, 0.99f}, {0.50196f, 1.0f, 0.75f}};
  std::mt19937 rng(42);
  for (const std::pair<int, int>& size : {std::pair{1, 1}, {37, 5}, {64, 3}, {5, 9}}) {
    const int w = size.first, h = size.second;
    auto both = [&](auto kernel) {
      ExpectSamePixels(rng, w, h, [&](Image& s, Image& d) { kernel(Whole(s, d)); });
    };
    both([&](const CopyArea& a) { BlendHalf(a, l); });
    both([&](const CopyArea& a) { BlendAdd(a, l); });
    both([&](const CopyArea& a) { BlendSub(a, l); });
    both([&](const CopyArea& a) {
      DrawChannels(a, static_cast<uint16_t>(l.red_mask | l.blue_mask));
    });
    both([&](const CopyArea& a) { DrawGray(a, l); });
    for (const auto& f : weights) {
      both([&](const CopyArea& a) { BlendAlpha(a, l, f[0], f[1], f[2]); });
      both([&](const CopyArea& a) { DrawBright(a, l, f[0], f[1], f[2]); });
    }
    for (int n : {-1, 1, 2, 3, 7, 100}) both([&](const CopyArea& a) { DrawBlur(a, l, n); });
  }
}

TEST_P(BothPaths, AlphaAndBrightnessOverManyWeights) {
  // Weights of every length of binary fraction, from short ones to full mantissas.
  const ChannelLayout l = GetParam();
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int trial = 0; trial < 300; ++trial) {
    const int bits = trial % 40;
    auto weight = [&] {
      return trial % 3 == 0 ? std::ldexp(std::floor(std::ldexp(unit(rng), bits)), -bits)
                            : unit(rng);
    };
    const float r = weight(), g = weight(),
                b = trial % 7 == 0 ? std::ldexp(unit(rng), -(trial % 30)) : weight();
    ExpectSamePixels(rng, 21, 2, [&](Image& s, Image& d) { BlendAlpha(Whole(s, d), l, r, g, b); });
    ExpectSamePixels(rng, 21, 2,
                     [&](Image& s, Image& d) { DrawBright(Whole(s, d), l, r, g * 2, b); });
  }
}

TEST_P(BothPaths, InPlaceBlurs) {
  const ChannelLayout l = GetParam();
  std::mt19937 rng(9);
  for (auto [w, h] : {std::pair{1, 1}, {1, 6}, {6, 1}, {2, 2}, {33, 17}}) {
    for (Fade fade : {Fade{}, Fade{true, false, true}}) {
      ExpectSamePixels(rng, w, h, [&](Image&, Image& d) { BlurRect(d.All(), l, fade); });
      Flicker after[2];
      int next_rand[2], run = 0;
      ExpectSamePixels(rng, w, h, [&](Image&, Image& d) {
        std::srand(77);
        Flicker f{1, 2};
        RiseBlur(d.All(), l, fade, f);
        RiseBlur(d.All(), l, fade, f);
        after[run] = f;
        next_rand[run++] = std::rand();  // both paths drew as many numbers
      });
      EXPECT_EQ(after[0].counter, after[1].counter);
      EXPECT_EQ(after[0].limit, after[1].limit);
      EXPECT_EQ(next_rand[0], next_rand[1]);
    }
  }
}

TEST_P(BothPaths, Rotation) {
  const ChannelLayout l = GetParam();
  std::mt19937 rng(5);
  for (int trial = 0; trial < 240; ++trial) {
    const int angle = static_cast<int>(rng() % 360);
    const int sw = 1 + rng() % 40, sh = 1 + rng() % 40;
    const int dw = 1 + rng() % 70, dh = 1 + rng() % 70;
    const int x0 = rng() % dw, y0 = rng() % dh;
    const int ww = rng() % (dw - x0 + 1), wh = rng() % (dh - y0 + 1);
    Rotation r;
    r.sine = static_cast<int32_t>(360.0 * std::sin(2.0 * 3.141592653589793 * angle / 360.0));
    r.cosine =
        static_cast<int32_t>(360.0 * std::sin(2.0 * 3.141592653589793 * (angle + 90) / 360.0));
    const float zooms[] = {1.5f, 0.1f, 2.0f, -0.75f, 0.0f, 3.3f};
    r.tile = trial % 2;
    r.zoomed = trial % 3 != 0;
    r.zoom_x = zooms[trial % 6];
    r.zoom_y = zooms[(trial / 6) % 6];
    r.shaded = trial % 5 == 0;
    if (r.shaded) {
      r.step_x = 0.05f, r.step_y = -0.02f;
      r.red = 0.5f, r.green = 1.25f, r.blue = 0.3f;
    }
    Image src(sw, sh), fast(dw, dh), plain(dw, dh);
    src.Randomise(rng);
    fast.Randomise(rng, 1000);
    plain.pixels = fast.pixels;
    const RotateTarget tf{fast.Rect(x0, y0, ww, wh), x0, y0, dw, dh};
    const RotateTarget tp{plain.Rect(x0, y0, ww, wh), x0, y0, dw, dh};
    DrawRotated(src.All(), tf, r, l);
    reference::DrawRotated(src.All(), tp, r, l);
    ASSERT_EQ(fast.pixels, plain.pixels) << "trial " << trial << " angle " << angle;
  }
}

// Besides the two common layouts, two that take the general paths.
const ChannelLayout kBgr565 = MakeLayout(0x001F, 0x07E0, 0xF800);
const ChannelLayout k444 = MakeLayout(0x0F00, 0x00F0, 0x000F);

INSTANTIATE_TEST_SUITE_P(Layouts, BothPaths, ::testing::Values(k565, k555, kBgr565, k444),
                         [](const auto& info) {
                           const ChannelLayout& l = info.param;
                           return l.red_max == 15     ? "rgb444"
                                  : l.red_shift == 0  ? "bgr565"
                                  : l.green_max == 63 ? "rgb565"
                                                      : "rgb555";
                         });

}  // namespace
