#include <algorithm>

#include "back_surface.h"
#include "draw/gdi.h"

using GdiPrimitives = BackSurfaceTest;

TEST_F(GdiPrimitives, EnergyBarsArePixelExact) {
  for (int i = 0; i < 3; ++i)
    DirectDraw::DrawRect(400 + 7 * i, 10, 405 + 7 * i, 25, kYellow, kYellow, 1);
  PixelSet bars = Area(400, 10, 405, 25);
  bars.merge(Area(407, 10, 412, 25));
  bars.merge(Area(414, 10, 419, 25));
  EXPECT_EQ(Changed(), bars);
  for (auto [x, y] : bars) ASSERT_EQ(Raw(x, y), Raw565(kYellow));
}

TEST_F(GdiPrimitives, RectangleOutlineAndFillDiffer) {
  DirectDraw::DrawRect(10, 10, 20, 16, 0x0000FF, 0x00FF00, 1);
  EXPECT_EQ(Changed(), Area(10, 10, 20, 16));
  EXPECT_EQ(Raw(10, 10), Raw565(0x00FF00));
  EXPECT_EQ(Raw(19, 15), Raw565(0x00FF00));
  EXPECT_EQ(Raw(11, 11), Raw565(0x0000FF));
}

TEST_F(GdiPrimitives, LineLeavesOutItsEndPoint) {
  DirectDraw::DrawLine(0, 0, 10, 0, 0xFFFFFF, 1);
  EXPECT_EQ(Changed(), Area(0, 0, 10, 1));
}

const GdiPoint kSquare[4] = {{100, 100}, {140, 100}, {140, 140}, {100, 140}};

TEST_F(GdiPrimitives, PolygonModes) {
  struct Counts {
    int ink = 0, back = 0, untouched = 0;
  };
  auto inside = [] {
    Counts c;
    for (int y = 101; y < 140; ++y) {
      for (int x = 101; x < 140; ++x) {
        const uint16_t raw = Raw(x, y);
        c.ink += raw == Raw565(0x0000FF);
        c.back += raw == Raw565(0xFF0000);
        c.untouched += raw == kGrey;
      }
    }
    return c;
  };
  DirectDraw::DrawPolygon(kSquare, 4, 0x0000FF, 0xFF0000, 1, 0);
  Counts hollow = inside();
  EXPECT_EQ(hollow.untouched, 39 * 39);
  EXPECT_EQ(Raw(100, 120), Raw565(0x0000FF));  // the outline
  EXPECT_EQ(Raw(140, 140), Raw565(0x0000FF));

  Paint(kGrey);
  DirectDraw::DrawPolygon(kSquare, 4, 0x0000FF, 0xFF0000, 1, 1);
  Counts opaque = inside();
  EXPECT_GT(opaque.ink, 100);
  EXPECT_GT(opaque.back, 600);
  EXPECT_EQ(opaque.untouched, 0);

  Paint(kGrey);
  DirectDraw::DrawPolygon(kSquare, 4, 0x0000FF, 0xFF0000, 1, 2);
  Counts see_through = inside();
  EXPECT_EQ(see_through.ink, opaque.ink);
  EXPECT_EQ(see_through.back, 0);
  EXPECT_EQ(see_through.untouched, opaque.back);
  const PixelSet changed = Changed(), square = Area(100, 100, 141, 141);
  EXPECT_TRUE(std::includes(square.begin(), square.end(), changed.begin(), changed.end()));
}

TEST_F(GdiPrimitives, BezierRunsFromItsFirstPoint) {
  const GdiPoint curve[4] = {{10, 200}, {60, 100}, {110, 300}, {160, 200}};
  DirectDraw::DrawBezier(curve, 4, 0xFFFFFF, 2);
  const platform::gdi::Rect box = Bounds(Changed());
  EXPECT_LE(box.left, 10);
  EXPECT_GE(box.right, 158);
  EXPECT_GT(box.bottom - box.top, 40);
  EXPECT_NE(Raw(10, 200), kGrey);
  DirectDraw::DrawBezier(curve, 3, 0xFFFFFF, 2);  // not 3 x segments + 1: refused
  EXPECT_EQ(Bounds(Changed()), box);
}

TEST_F(GdiPrimitives, PixelsRoundTripThroughFiveSixFive) {
  struct Case {
    uint32_t set;
    int red, green, blue;
  };
  for (const Case& c :
       {Case{kYellow, 255, 255, 0}, Case{0xC89664, 99, 150, 206}, Case{0, 0, 0, 0}}) {
    DirectDraw::SetPixel(320, 240, c.set);
    int32_t r = -1, g = -1, b = -1;
    DirectDraw::GetPixel(320, 240, &r, &g, &b);
    EXPECT_EQ(r, c.red);
    EXPECT_EQ(g, c.green);
    EXPECT_EQ(b, c.blue);
  }
  EXPECT_EQ(Raw(320, 240), 0);
}

TEST_F(GdiPrimitives, UnreadablePointsReadAsWhite) {
  int32_t r = 0, g = 0, b = 0;
  DirectDraw::GetPixel(640, 0, &r, &g, &b);
  EXPECT_EQ(r + g + b, 3 * 255);
  r = g = b = 0;
  DirectDraw::BeginGdi();  // the context is out: GetPixel cannot take it
  DirectDraw::GetPixel(0, 0, &r, &g, &b);
  DirectDraw::SetPixel(0, 0, 0xFFFFFF);
  DirectDraw::EndGdi();
  EXPECT_EQ(r + g + b, 3 * 255);
  EXPECT_EQ(Raw(0, 0), kGrey);
}

TEST_F(GdiPrimitives, GdiPairHoldsTheContext) {
  DirectDraw::BeginGdi();
  ASSERT_NE(GdiContext, nullptr);
  platform::PixelBuffer locked;
  EXPECT_EQ(BackSurface->Lock(locked), platform::kSurfaceBusy);
  DirectDraw::EndGdi();
  EXPECT_EQ(GdiContext, nullptr);
  EXPECT_EQ(BackSurface->Lock(locked), platform::kDisplayOk);
  BackSurface->Unlock();
}
