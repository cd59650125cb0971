// The in-place blurs: 2 x 2 means read as they are written, the rising blur's
// flicker and the fading forms.
#include <gtest/gtest.h>

#include <cstdlib>

#include "draw/effects/blur_kernels.h"
#include "kernel_fixture.h"

using namespace effects;
using namespace effects_test;

namespace {

uint16_t Red(int level) { return Rgb(k565, level, 0, 0); }

TEST(BlurRect, LaterBoxesReadWhatWasWritten) {
  Image img(2, 2);
  img.at(0, 0) = Red(8), img.at(1, 0) = Red(16), img.at(0, 1) = Red(4), img.at(1, 1) = Red(12);
  BlurRect(img.All(), k565, {});
  EXPECT_EQ(img.at(0, 0), Red(10));  // (8 + 16 + 4 + 12) / 4
  EXPECT_EQ(img.at(1, 0), Red(10));  // box moved left: (10 + 16 + 4 + 12) / 4
  EXPECT_EQ(img.at(0, 1), Red(9));   // box moved up: (10 + 10 + 4 + 12) / 4
  EXPECT_EQ(img.at(1, 1), Red(10));  // (10 + 10 + 9 + 12) / 4
}

TEST(BlurRect, OnePixelWideUsesItsOwnColumn) {
  Image img(3, 2, Red(31));
  img.at(1, 0) = Red(8), img.at(1, 1) = Red(2);
  BlurRect(img.Rect(1, 0, 1, 2), k565, {});
  EXPECT_EQ(img.at(1, 0), Red(5));  // (8 + 8 + 2 + 2) / 4
  EXPECT_EQ(img.at(0, 0), Red(31));
  EXPECT_EQ(img.at(2, 1), Red(31));
}

TEST(BlurRect, FadeLowersChosenChannelsDownToZero) {
  Image img(2, 2, Rgb(k555, 4, 0, 9));
  BlurRect(img.All(), k555, {true, true, false});
  // means (4, 0, 9): red lowered, green already 0, blue not faded; then again on
  // boxes holding lowered pixels
  EXPECT_EQ(img.at(0, 0), Rgb(k555, 3, 0, 9));
  EXPECT_EQ(img.at(1, 0), Rgb(k555, 2, 0, 9));  // (3 + 4 + 4 + 4) / 4 = 3, lowered
}

TEST(RiseBlur, HeightOneChangesNothing) {
  Image img(4, 1, Red(7));
  img.at(2, 0) = Red(30);
  const Image before = img;
  Flicker flicker;
  RiseBlur(img.All(), k565, {}, flicker);
  EXPECT_EQ(img.pixels, before.pixels);
  EXPECT_EQ(flicker.counter, 0);
  EXPECT_EQ(flicker.limit, 3);
}

TEST(RiseBlur, MovesUpOneRowAndKeepsTheLastRow) {
  Image img(1, 4);
  for (int y = 0; y < 4; ++y) img.at(0, y) = Red(8 * y);
  Flicker flicker{0, 1000};  // never copy
  RiseBlur(img.All(), k565, {}, flicker);
  EXPECT_EQ(img.at(0, 0), Red(12));  // mean of rows 1 and 2
  EXPECT_EQ(img.at(0, 1), Red(20));  // rows 2 and 3
  EXPECT_EQ(img.at(0, 2), Red(20));  // last row: the box moved up to rows 2 and 3
  EXPECT_EQ(img.at(0, 3), Red(24));
  EXPECT_EQ(flicker.counter, 3);
}

TEST(RiseBlur, StartsWithTwoMeansThenACopyAndCarriesTheFlickerOver) {
  Image img(3, 2, Red(2));
  for (int x = 0; x < 3; ++x) img.at(x, 1) = Red(10 + x);
  std::srand(11);
  const int next_limit = std::rand() % 3;
  std::srand(11);
  Flicker flicker;
  RiseBlur(img.All(), k565, {true, false, false}, flicker);
  EXPECT_EQ(img.at(0, 0), Red(5));   // (2 + 2 + 10 + 11) / 4 = 6, faded
  EXPECT_EQ(img.at(1, 0), Red(5));   // (2 + 2 + 11 + 12) / 4 = 6, faded
  EXPECT_EQ(img.at(2, 0), Red(12));  // copied, not faded
  EXPECT_EQ(flicker.counter, 0);
  EXPECT_EQ(flicker.limit, next_limit);
}

}  // namespace
