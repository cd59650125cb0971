// The rotation kernel on small pictures: the turn about the destination
// centre, centring, zoom, tiling and the shaded member.
#include <gtest/gtest.h>

#include <cmath>

#include "draw/effects/rotate_kernels.h"
#include "kernel_fixture.h"

using namespace effects;
using namespace effects_test;

namespace {

// A rotation by a whole angle, its sine and cosine as the screen set-up's table holds them.
Rotation Turn(int degrees) {
  auto entry = [](int i) {
    return static_cast<int32_t>(360.0 * std::sin(2.0 * 3.141592653589793 * i / 360.0));
  };
  Rotation r;
  r.sine = entry(degrees);
  r.cosine = entry(degrees + 90);
  return r;
}

// Draws the whole of src through r onto the whole of dst.
void Draw(Image& src, Image& dst, const Rotation& r) {
  DrawRotated(src.All(), {dst.All(), 0, 0, dst.width, dst.height}, r, k565);
}

// A picture whose every pixel is distinct and opaque.
Image Numbered(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = static_cast<uint16_t>(1 + x + 16 * y);
  return img;
}

TEST(Rotate, AngleZeroCopiesOpaquePixelsInPlace) {
  Image src = Numbered(5, 4), dst(5, 4, 0x7777);
  src.at(2, 1) = 0;
  Draw(src, dst, Turn(0));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(dst.at(x, y), x == 2 && y == 1 ? 0x7777 : src.at(x, y));
}

TEST(Rotate, QuarterAndHalfTurnAboutTheCentre) {
  Image src = Numbered(5, 5), dst(5, 5);
  Draw(src, dst, Turn(90));
  EXPECT_EQ(dst.at(2, 2), src.at(2, 2));
  EXPECT_EQ(dst.at(3, 2), src.at(2, 3));  // one right of the centre shows one below it
  EXPECT_EQ(dst.at(2, 1), src.at(3, 2));
  Image half(5, 5);
  Draw(src, half, Turn(180));
  EXPECT_EQ(half.at(3, 2), src.at(1, 2));  // one right shows one left
  EXPECT_EQ(half.at(0, 0), src.at(4, 4));
}

TEST(Rotate, LargerDestinationCentresThePicture) {
  Image src = Numbered(3, 2), dst(8, 6, 0x7777);
  Draw(src, dst, Turn(0));
  // ox = (8 - 3) / 2 = 2, oy = (6 - 2) / 2 = 2
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 2 && y < 4;
      EXPECT_EQ(dst.at(x, y), inside ? src.at(x - 2, y - 2) : 0x7777) << x << "," << y;
    }
  Rotation tile = Turn(0);
  tile.tile = true;
  Image tiled(8, 6, 0x7777);
  Draw(src, tiled, tile);
  // mirrored about the mapping's origin: column -1 shows |-1| mod 3 = 1, column -2 shows 2
  EXPECT_EQ(tiled.at(1, 2), src.at(1, 0));
  EXPECT_EQ(tiled.at(0, 2), src.at(2, 0));
  EXPECT_EQ(tiled.at(5, 5), src.at(0, 1));  // column 3 -> 0, row 3 -> 1
}

TEST(Rotate, ZoomTwoDoublesEachPixelFromTheCentredCorner) {
  Image src = Numbered(3, 3), dst(9, 9, 0x7777);
  Rotation r = Turn(0);
  r.zoomed = true;
  r.zoom_x = r.zoom_y = 2.0f;
  Draw(src, dst, r);
  // ox = oy = 3; columns 3..8 show source columns 0..2 twice each
  for (int y = 3; y < 9; ++y)
    for (int x = 3; x < 9; ++x)
      EXPECT_EQ(dst.at(x, y), src.at((x - 3) / 2, (y - 3) / 2)) << x << "," << y;
  // trunc toward zero: column 2 (coordinate -1, -1 / 2 = -0.5) still shows column 0
  EXPECT_EQ(dst.at(2, 3), src.at(0, 0));
  EXPECT_EQ(dst.at(1, 3), 0x7777);
}

TEST(Rotate, ShadeAtFactorOneIsTheZoomedTile) {
  Image src = Numbered(4, 3);
  src.at(1, 1) = 0;
  for (int angle : {0, 30, 135, 300}) {
    Rotation tile = Turn(angle);
    tile.tile = tile.zoomed = true;
    tile.zoom_x = 1.5f;
    tile.zoom_y = 0.75f;
    Rotation shade = tile;
    shade.shaded = true;
    Image a(11, 7, 0x7777), b(11, 7, 0x7777);
    Draw(src, a, tile);
    Draw(src, b, shade);
    EXPECT_EQ(a.pixels, b.pixels) << angle;
  }
}

TEST(Rotate, ShadeScalesEachLevel) {
  Image src(1, 1, Rgb(k565, 20, 40, 10)), dst(2, 3);
  Rotation r = Turn(0);
  r.tile = r.zoomed = r.shaded = true;
  r.red = 0.5f, r.green = 0.25f, r.blue = 0.0f;
  Draw(src, dst, r);
  EXPECT_EQ(dst.at(1, 2), Rgb(k565, 10, 10, 0));
}

TEST(Rotate, OnlyTheWindowIsWritten) {
  Image src = Numbered(6, 6), dst(6, 6, 0x7777);
  DrawRotated(src.All(), {dst.Rect(2, 1, 3, 4), 2, 1, 6, 6}, Turn(0), k565);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 1 && y < 5;
      EXPECT_EQ(dst.at(x, y), inside ? src.at(x, y) : 0x7777);
    }
}

}  // namespace
