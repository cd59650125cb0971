// The ripple's scatter and the block zooms.
#include <gtest/gtest.h>

#include "draw/effects/scatter_kernels.h"
#include "kernel_fixture.h"

using namespace effects;
using namespace effects_test;

namespace {

TEST(Ripple, AmplitudeZeroCopiesTheSourceWithItsZeroPixels) {
  std::mt19937 rng(3);
  Image src(7, 5), back(12, 10, 0x7777);
  src.Randomise(rng, 3);
  src.at(1, 1) = 0;
  DrawRipple(src.All(), 7, 5, back.All(), 2, 3, {0, 0, 12, 10}, {0, 6, 1, 1.0f, 0.0f});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 2 && x < 9 && y >= 3 && y < 8;
      EXPECT_EQ(back.at(x, y), inside ? src.at(x - 2, y - 3) : 0x7777) << x << "," << y;
    }
}

TEST(Ripple, StepThinsTheSamplingAndBoundsLimitTheWrites) {
  Image src(6, 6, 0x1111), back(10, 10, 0x7777);
  DrawRipple(src.All(), 6, 6, back.All(), -1, 0, {0, 0, 4, 10}, {0, 0, 2, 1.0f, 0.0f});
  // samples at columns 0, 2, 4 land at -1 (outside), 1 and 3; rows 0, 2, 4
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool written = (x == 1 || x == 3) && y % 2 == 0 && y < 6;
      EXPECT_EQ(back.at(x, y), written ? 0x1111 : 0x7777) << x << "," << y;
    }
}

TEST(Ripple, WaveLiftsRowsDownward) {
  // On the diagonal u = v, so e = 1; with frequency 0 the wave is (1 + 1) x A / 2 = A.
  Image src(3, 3, 0x2222), back(3, 12);
  src.at(1, 1) = 0x0F0F;
  DrawRipple(src.All(), 3, 3, back.All(), 0, 0, {0, 0, 3, 12}, {4, 0, 1, 1.0f, 0.0f});
  EXPECT_EQ(back.at(1, 5), 0x0F0F);
}

TEST(ZoomBlocks, ModeZeroFillsWholeBlocks) {
  std::mt19937 rng(1);
  Image from(3, 2), buffer(12, 8, 0x7777);
  from.Randomise(rng);
  ZoomBlocks(from.All(), buffer.All(), 2, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x)
      EXPECT_EQ(buffer.at(x, y), x < 6 && y < 4 ? from.at(x / 2, y / 2) : 0x7777);
}

TEST(ZoomBlocks, OtherModesRefreshOnlyTheTopLeftQuarter) {
  Image from(2, 2, 0x1234), buffer(8, 8, 0x7777);
  ZoomBlocks(from.All(), buffer.All(), 4, 1);
  int refreshed = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool top_left = x % 4 < 2 && y % 4 < 2;
      EXPECT_EQ(buffer.at(x, y), top_left ? 0x1234 : 0x7777);
      refreshed += buffer.at(x, y) == 0x1234;
    }
  EXPECT_EQ(refreshed, 16);  // 4 of every 16
  Image two(8, 8, 0x7777);
  ZoomBlocks(from.All(), two.All(), 2, 5);
  EXPECT_EQ(two.at(0, 0), 0x1234);
  EXPECT_EQ(two.at(1, 0), 0x7777);
  EXPECT_EQ(two.at(2, 2), 0x1234);
}

}  // namespace
