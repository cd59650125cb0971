// The colour kernels of the copying effects on one-pixel and small fixtures,
// in 5-6-5 and 5-5-5.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "draw/effects/blend_kernels.h"
#include "kernel_fixture.h"

using namespace effects;
using namespace effects_test;

namespace {

// The result of one kernel on one source pixel over one destination pixel.
uint16_t Over(uint16_t s, uint16_t d, const std::function<void(const CopyArea&)>& kernel) {
  Image src(1, 1, s), dst(1, 1, d);
  kernel(Whole(src, dst));
  return dst.at(0, 0);
}

class BothLayouts : public ::testing::TestWithParam<ChannelLayout> {};

TEST_P(BothLayouts, HalfOfWhiteOverBlackIsHalfLevels) {
  const ChannelLayout l = GetParam();
  const uint16_t half = Over(White(l), 0, [&](auto& a) { BlendHalf(a, l); });
  EXPECT_EQ(half, Rgb(l, l.red_max / 2, l.green_max / 2, l.blue_max / 2));
}

TEST_P(BothLayouts, AlphaOneCopiesZeroKeepsHalfTruncates) {
  const ChannelLayout l = GetParam();
  const uint16_t s = Rgb(l, 31, 1, 8), d = Rgb(l, 2, 22, 5);
  EXPECT_EQ(Over(s, d, [&](auto& a) { BlendAlpha(a, l, 1.0f, 1.0f, 1.0f); }), s);
  EXPECT_EQ(Over(s, d, [&](auto& a) { BlendAlpha(a, l, 0.0f, 0.0f, 0.0f); }), d);
  EXPECT_EQ(Over(s, d, [&](auto& a) { BlendAlpha(a, l, 0.5f, 0.5f, 0.5f); }), Rgb(l, 16, 11, 6));
}

TEST_P(BothLayouts, AlphaPerChannelAndInexactComplement) {
  const ChannelLayout l = GetParam();
  // 1 - alpha rounds down in float for this alpha: the weights sum to just under 1,
  // so 31 over 31 truncates to 30.
  const float alpha = std::nextafter(0.3f, 1.0f);
  const uint16_t s = Rgb(l, 31, 31, 31);
  EXPECT_EQ(Over(s, s, [&](auto& a) { BlendAlpha(a, l, alpha, 1.0f, 0.0f); }), Rgb(l, 30, 31, 31));
  EXPECT_EQ(Over(Rgb(l, 20, 0, 10), Rgb(l, 0, 30, 0),
                 [&](auto& a) { BlendAlpha(a, l, 0.25f, 0.5f, 1.0f); }),
            Rgb(l, 5, 15, 10));
}

TEST_P(BothLayouts, AddSaturatesEachChannel) {
  const ChannelLayout l = GetParam();
  EXPECT_EQ(Over(Rgb(l, 20, 3, 30), Rgb(l, 20, 4, 1), [&](auto& a) { BlendAdd(a, l); }),
            Rgb(l, 31, 7, 31));
  EXPECT_EQ(Over(Rgb(l, 0, l.green_max, 0), Rgb(l, 0, 1, 0), [&](auto& a) { BlendAdd(a, l); }),
            Rgb(l, 0, l.green_max, 0));
}

TEST_P(BothLayouts, SubTakesTheSourceRedFromEveryChannel) {
  const ChannelLayout l = GetParam();
  const int green = l.green_max == 63 ? 40 : 25;
  EXPECT_EQ(Over(Rgb(l, 10, 31, 31), Rgb(l, 5, green, 20), [&](auto& a) { BlendSub(a, l); }),
            Rgb(l, 0, green - 10, 10));
}

TEST_P(BothLayouts, ChannelsWithNoFlagPaintBlack) {
  const ChannelLayout l = GetParam();
  EXPECT_EQ(Over(Rgb(l, 3, 4, 5), Rgb(l, 9, 9, 9), [&](auto& a) { DrawChannels(a, 0); }), 0);
  EXPECT_EQ(Over(Rgb(l, 3, 4, 5), 0, [&](auto& a) { DrawChannels(a, l.green_mask); }),
            Rgb(l, 0, 4, 0));
}

TEST_P(BothLayouts, BrightTruncatesEachLevel) {
  const ChannelLayout l = GetParam();
  EXPECT_EQ(Over(Rgb(l, 31, 21, 9), 7, [&](auto& a) { DrawBright(a, l, 0.5f, 0.5f, 0.5f); }),
            Rgb(l, 15, 10, 4));
  EXPECT_EQ(Over(Rgb(l, 31, 21, 9), 7, [&](auto& a) { DrawBright(a, l, 1.0f, 0.0f, 0.1f); }),
            Rgb(l, 31, 0, 0));
}

TEST(Gray, WhiteIn565HasGreen62) {
  EXPECT_EQ(Over(0xFFFF, 0, [](auto& a) { DrawGray(a, k565); }), 0xFFDF);
  // (r + g / 2 + b) / 3 with green carrying twice the grey
  EXPECT_EQ(Over(Rgb(k565, 10, 40, 2), 0, [](auto& a) { DrawGray(a, k565); }),
            Rgb(k565, 10, 20, 10));
}

TEST(Gray, WhiteIn555StaysWhite) {
  EXPECT_EQ(Over(0x7FFF, 0, [](auto& a) { DrawGray(a, k555); }), 0x7FFF);
  EXPECT_EQ(Over(Rgb(k555, 10, 20, 2), 0, [](auto& a) { DrawGray(a, k555); }),
            Rgb(k555, 10, 10, 10));
}

TEST_P(BothLayouts, TransparentSourceLeavesEveryDestinationPixel) {
  const ChannelLayout l = GetParam();
  const std::function<void(const CopyArea&)> members[] = {
      [&](auto& a) { BlendHalf(a, l); },    [&](auto& a) { BlendAlpha(a, l, 0.5f, 0.2f, 1.0f); },
      [&](auto& a) { BlendAdd(a, l); },     [&](auto& a) { BlendSub(a, l); },
      [&](auto& a) { DrawChannels(a, 0); }, [&](auto& a) { DrawBright(a, l, 0.5f, 2.0f, 0.0f); },
      [&](auto& a) { DrawGray(a, l); },     [&](auto& a) { DrawBlur(a, l, 2); }};
  for (const auto& member : members) {
    Image src(19, 3, 0), dst(19, 3, 0x1234);  // wide enough for the vector loops and their tails
    src.at(4, 1) = White(l);
    member(Whole(src, dst));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 19; ++x)
        if (x != 4 || y != 1) {
          EXPECT_EQ(dst.at(x, y), 0x1234) << x << "," << y;
        }
    EXPECT_NE(dst.at(4, 1), 0x1234);
  }
}

TEST_P(BothLayouts, BlurOfOneCopiesOpaquePixels) {
  const ChannelLayout l = GetParam();
  std::mt19937 rng(7);
  Image src(9, 5), dst(9, 5, 0x4321);
  src.Randomise(rng);
  DrawBlur(Whole(src, dst), l, 1);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 9; ++x) {
      const uint16_t s = src.at(x, y);
      const uint16_t levels =
          Rgb(l, Level(s, l.red_shift, l.red_max), Level(s, l.green_shift, l.green_max),
              Level(s, l.blue_shift, l.blue_max));
      EXPECT_EQ(dst.at(x, y), s == 0 ? 0x4321 : levels);
    }
}

TEST_P(BothLayouts, BlurBoxStaysInsideTheArea) {
  const ChannelLayout l = GetParam();
  // A 3 x 3 area; with n = 2 the boxes of the last column and row move back inside.
  Image src(5, 5, Rgb(l, 1, 1, 1)), dst(5, 5, 0x5555);
  src.at(1, 0) = 0;  // transparent: black inside the boxes, not drawn itself
  src.at(2, 2) = Rgb(l, 9, 0, 0);
  src.at(4, 4) = Rgb(l, 31, 0, 0);  // outside the area: never read
  DrawBlur(Area(src, 0, 0, dst, 0, 0, 3, 3), l, 2);
  EXPECT_EQ(dst.at(0, 0), 0);                // (1 + 0 + 1 + 1) / 4 in each channel
  EXPECT_EQ(dst.at(1, 0), 0x5555);           // not drawn
  EXPECT_EQ(dst.at(2, 0), 0);                // box moved left over the hole
  EXPECT_EQ(dst.at(1, 1), Rgb(l, 3, 0, 0));  // (1 + 1 + 1 + 9) / 4 red, 3 / 4 green and blue
  EXPECT_EQ(dst.at(2, 1), Rgb(l, 3, 0, 0));  // last column: the same box
  EXPECT_EQ(dst.at(2, 2), Rgb(l, 3, 0, 0));  // last column and row
  EXPECT_EQ(dst.at(0, 2), Rgb(l, 1, 1, 1));  // last row: box moved up, all ones
  EXPECT_EQ(dst.at(3, 3), 0x5555);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BothLayouts, ::testing::Values(k565, k555), [](const auto& info) {
  return info.param.green_max == 63 ? "rgb565" : "rgb555";
});

TEST(Half, WhiteOverBlackIn565Is7BEF) {
  EXPECT_EQ(Over(0xFFFF, 0, [](auto& a) { BlendHalf(a, k565); }), 0x7BEF);
}

}  // namespace
