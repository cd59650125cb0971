#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "canvas.h"

using gdi::Rgb;

constexpr gdi::Color kRed = Rgb(255, 0, 0);
constexpr gdi::Color kGreen = Rgb(0, 255, 0);
constexpr gdi::Color kBlue = Rgb(0, 0, 255);

// Every pixel of the canvas that holds `color`.
std::set<std::pair<int, int>> PixelsOf(const Canvas& canvas, gdi::Color color) {
  std::set<std::pair<int, int>> found;
  for (int y = 0; y < canvas.buffer.height; ++y)
    for (int x = 0; x < canvas.buffer.width; ++x)
      if (canvas.At(x, y) == color) found.insert({x, y});
  return found;
}

TEST(Rectangle, ThinOutlineCoversLeftTopInclusiveRightBottomExclusive) {
  Canvas canvas(32, 32);
  gdi::SelectBrush(canvas.context, gdi::SolidBrush(kGreen));
  gdi::SelectPen(canvas.context, gdi::SolidPen(1, kRed));
  gdi::DrawRectangle(canvas.context, {4, 5, 12, 10});
  EXPECT_EQ((canvas.InkBox(0)), (gdi::Rect{4, 5, 12, 10}));
  EXPECT_EQ(canvas.Count(kRed), 2 * 8 + 2 * 3);
  EXPECT_EQ(canvas.Count(kGreen), 6 * 3);
  EXPECT_EQ(canvas.At(4, 5), kRed);
  EXPECT_EQ(canvas.At(11, 9), kRed);
  EXPECT_EQ(canvas.At(5, 6), kGreen);
}

TEST(Rectangle, WidePenStraddlesTheBorder) {
  Canvas canvas(32, 32);
  gdi::SelectBrush(canvas.context, gdi::SolidBrush(kGreen));
  gdi::SelectPen(canvas.context, gdi::SolidPen(3, kRed));
  gdi::DrawRectangle(canvas.context, {10, 10, 20, 20});
  EXPECT_EQ((canvas.InkBox(0)), (gdi::Rect{9, 9, 21, 21}));
  EXPECT_EQ(canvas.Count(kGreen), 6 * 6);
  EXPECT_EQ(canvas.At(12, 12), kGreen);
  EXPECT_EQ(canvas.At(11, 11), kRed);
}

TEST(Rectangle, HollowBrushLeavesInsideAndNullPenStopsShort) {
  Canvas canvas(16, 16);
  gdi::SelectBrush(canvas.context, gdi::HollowBrush());
  gdi::SelectPen(canvas.context, gdi::SolidPen(1, kRed));
  gdi::DrawRectangle(canvas.context, {2, 2, 8, 8});
  EXPECT_EQ(canvas.Count(kRed), 20);
  EXPECT_EQ(canvas.At(4, 4), 0u);

  canvas.Fill(0);
  gdi::SelectBrush(canvas.context, gdi::SolidBrush(kBlue));
  gdi::SelectPen(canvas.context, gdi::Pen{gdi::PenStyle::Null, 1, 0});
  gdi::DrawRectangle(canvas.context, {8, 8, 2, 2});  // corners in either order
  EXPECT_EQ((canvas.InkBox(0)), (gdi::Rect{2, 2, 7, 7}));
}

TEST(Rectangle, ClipsAtTheEdges) {
  Canvas canvas(8, 8);
  gdi::SelectBrush(canvas.context, gdi::SolidBrush(kBlue));
  gdi::SelectPen(canvas.context, gdi::SolidPen(5, kRed));
  gdi::DrawRectangle(canvas.context, {-100, -100, 1000000, 1000000});
  gdi::DrawRectangle(canvas.context, {6, 6, 30, 30});
  EXPECT_EQ(canvas.Count(kBlue) + canvas.Count(kRed), 64);
  EXPECT_TRUE(canvas.GuardsIntact());
}

struct LineCase {
  const char* name;
  gdi::Point from, to;
  std::set<std::pair<int, int>> pixels;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ThinLine : public testing::TestWithParam<LineCase> {};

TEST_P(ThinLine, LeavesOutTheEndPoint) {
  const LineCase& c = GetParam();
  Canvas canvas(16, 16);
  gdi::SelectPen(canvas.context, gdi::SolidPen(1, kRed));
  gdi::MoveTo(canvas.context, c.from.x, c.from.y);
  gdi::LineTo(canvas.context, c.to.x, c.to.y);
  EXPECT_EQ(PixelsOf(canvas, kRed), c.pixels);
  EXPECT_TRUE(canvas.GuardsIntact());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ThinLine,
    testing::Values(
        LineCase{"Across",
                 {0, 0},
                 {10, 0},
                 {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
        LineCase{"Backwards", {3, 2}, {0, 2}, {{3, 2}, {2, 2}, {1, 2}}},
        LineCase{"Down", {5, 1}, {5, 4}, {{5, 1}, {5, 2}, {5, 3}}},
        LineCase{"Diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        LineCase{"Shallow", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        LineCase{"SinglePoint", {7, 7}, {7, 7}, {}},
        LineCase{"FarOutside",
                 {-2000000000, 3},
                 {2000000000, 3},
                 {{0, 3},
                  {1, 3},
                  {2, 3},
                  {3, 3},
                  {4, 3},
                  {5, 3},
                  {6, 3},
                  {7, 3},
                  {8, 3},
                  {9, 3},
                  {10, 3},
                  {11, 3},
                  {12, 3},
                  {13, 3},
                  {14, 3},
                  {15, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Line, MovesTheCurrentPosition) {
  Canvas canvas(16, 16);
  gdi::SelectPen(canvas.context, gdi::SolidPen(1, kRed));
  gdi::MoveTo(canvas.context, 0, 0);
  gdi::LineTo(canvas.context, 4, 0);
  gdi::LineTo(canvas.context, 4, 4);
  EXPECT_EQ(canvas.At(4, 0), kRed);
  EXPECT_EQ(canvas.At(4, 3), kRed);
  EXPECT_EQ(canvas.At(4, 4), 0u);
}

TEST(Line, WidePenCoversItsWidthAcross) {
  Canvas canvas(32, 16);
  gdi::SelectPen(canvas.context, gdi::SolidPen(3, kRed));
  gdi::MoveTo(canvas.context, 5, 8);
  gdi::LineTo(canvas.context, 25, 8);
  for (int x = 8; x < 23; ++x) {
    EXPECT_EQ(canvas.At(x, 6), 0u);
    EXPECT_EQ(canvas.At(x, 7), kRed);
    EXPECT_EQ(canvas.At(x, 9), kRed);
    EXPECT_EQ(canvas.At(x, 10), 0u);
  }
  canvas.Fill(0);
  gdi::SelectPen(canvas.context, gdi::SolidPen(4, kRed));
  gdi::MoveTo(canvas.context, 5, 8);
  gdi::LineTo(canvas.context, 25, 8);
  int rows = 0;
  for (int y = 0; y < 16; ++y) rows += canvas.At(15, y) == kRed;
  EXPECT_EQ(rows, 4);
}

const std::vector<gdi::Point> kSquare{{4, 4}, {20, 4}, {20, 20}, {4, 20}};

TEST(Polygon, HollowBrushDrawsOnlyTheOutline) {
  Canvas canvas(32, 32);
  gdi::SelectBrush(canvas.context, gdi::HollowBrush());
  gdi::SelectPen(canvas.context, gdi::SolidPen(1, kRed));
  ASSERT_TRUE(gdi::DrawPolygon(canvas.context, kSquare.data(), 4));
  EXPECT_EQ((canvas.InkBox(0)), (gdi::Rect{4, 4, 21, 21}));
  EXPECT_EQ(canvas.Count(kRed), 4 * 16);
  for (int y = 5; y < 20; ++y)
    for (int x = 5; x < 20; ++x) ASSERT_EQ(canvas.At(x, y), 0u) << x << "," << y;
}

TEST(Polygon, HatchGapsTakeTheBackgroundOnlyWhenOpaque) {
  for (gdi::BackMode mode : {gdi::BackMode::Opaque, gdi::BackMode::Transparent}) {
    Canvas canvas(32, 32);
    gdi::SelectBrush(canvas.context, gdi::DiagonalCrossBrush(kRed));
    gdi::SelectPen(canvas.context, gdi::SolidPen(1, kRed));
    gdi::SetBackColor(canvas.context, kBlue);
    gdi::SetBackMode(canvas.context, mode);
    ASSERT_TRUE(gdi::DrawPolygon(canvas.context, kSquare.data(), 4));
    int hatch = 0, gaps = 0, untouched = 0;
    for (int y = 5; y < 20; ++y) {
      for (int x = 5; x < 20; ++x) {
        const gdi::Color c = canvas.At(x, y);
        hatch += c == kRed;
        gaps += c == kBlue;
        untouched += c == 0;
      }
    }
    EXPECT_GT(hatch, 30);
    EXPECT_GT(mode == gdi::BackMode::Opaque ? gaps : untouched, 100);
    EXPECT_EQ(mode == gdi::BackMode::Opaque ? untouched : gaps, 0);
    EXPECT_EQ(hatch + gaps + untouched, 15 * 15);
    EXPECT_EQ(canvas.At(2, 2), 0u);  // nothing outside
  }
}

TEST(Polygon, AlternateRuleLeavesThePentagramCentreEmpty) {
  Canvas canvas(64, 64);
  gdi::SelectBrush(canvas.context, gdi::SolidBrush(kGreen));
  gdi::SelectPen(canvas.context, gdi::Pen{gdi::PenStyle::Null, 1, 0});
  const std::vector<gdi::Point> star{{32, 2}, {50, 60}, {2, 24}, {62, 24}, {14, 60}};
  ASSERT_TRUE(gdi::DrawPolygon(canvas.context, star.data(), 5));
  EXPECT_EQ(canvas.At(32, 34), 0u);      // the inner pentagon crosses twice
  EXPECT_EQ(canvas.At(32, 10), kGreen);  // a point of the star
  EXPECT_EQ(canvas.At(10, 26), kGreen);
}

TEST(Polygon, RefusesTooFewPoints) {
  Canvas canvas(8, 8);
  EXPECT_FALSE(gdi::DrawPolygon(canvas.context, kSquare.data(), 1));
  EXPECT_FALSE(gdi::DrawPolygon(canvas.context, nullptr, 4));
  EXPECT_EQ(canvas.Count(0), 64);
}

TEST(Bezier, StraightControlPointsDrawTheSegment) {
  Canvas canvas(16, 4);
  gdi::SelectPen(canvas.context, gdi::SolidPen(1, kRed));
  const std::vector<gdi::Point> points{{0, 1}, {3, 1}, {6, 1}, {9, 1}};
  ASSERT_TRUE(gdi::DrawBezier(canvas.context, points.data(), 4));
  for (int x = 0; x < 9; ++x) EXPECT_EQ(canvas.At(x, 1), kRed) << x;
  EXPECT_EQ(canvas.Count(kRed), 9);
}

TEST(Bezier, CurveIsContinuousAndStaysInItsHull) {
  Canvas canvas(48, 48);
  gdi::SelectPen(canvas.context, gdi::SolidPen(1, kRed));
  const std::vector<gdi::Point> points{{2, 40},  {10, 2},  {30, 2}, {40, 40},
                                       {44, 44}, {46, 30}, {46, 20}};
  ASSERT_TRUE(gdi::DrawBezier(canvas.context, points.data(), 7));
  const gdi::Rect ink = canvas.InkBox(0);
  EXPECT_GE(ink.left, 2);
  EXPECT_LE(ink.right, 47);
  EXPECT_GE(ink.top, 2);
  // every drawn pixel but the last has a drawn neighbour
  for (auto [x, y] : PixelsOf(canvas, kRed)) {
    int neighbours = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        neighbours += (dx || dy) && canvas.At(x + dx, y + dy) == kRed;
    EXPECT_GE(neighbours, 1) << x << "," << y;
  }
  EXPECT_EQ(canvas.At(40, 40), kRed);  // the joint between the segments
}

TEST(Bezier, RefusesCountsThatAreNotThreeSegmentsPlusOne) {
  Canvas canvas(8, 8);
  const std::vector<gdi::Point> points(7);
  for (int count : {0, 1, 3, 5, 6})
    EXPECT_FALSE(gdi::DrawBezier(canvas.context, points.data(), count)) << count;
}

TEST(Shapes, ExtremeCoordinatesAndWidthsStayInTheTarget) {
  Canvas canvas(8, 8);
  constexpr int kMin = std::numeric_limits<int32_t>::min(),
                kMax = std::numeric_limits<int32_t>::max();
  gdi::SelectBrush(canvas.context, gdi::SolidBrush(kBlue));
  gdi::SelectPen(canvas.context, gdi::SolidPen(kMax, kRed));
  gdi::DrawRectangle(canvas.context, {kMin, kMin, kMax, kMax});
  EXPECT_EQ(canvas.Count(kBlue), 64);  // the outline lies a thousand million pixels away
  gdi::DrawRectangle(canvas.context, {-5, -5, kMax, kMax});
  EXPECT_EQ(canvas.Count(kRed), 64);  // here it covers everything
  gdi::SelectPen(canvas.context, gdi::SolidPen(1 << 30, kGreen));
  gdi::MoveTo(canvas.context, kMin, kMin);
  gdi::LineTo(canvas.context, kMax, kMax);
  EXPECT_EQ(canvas.Count(kGreen), 64);
  const std::vector<gdi::Point> far{{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}};
  gdi::SelectPen(canvas.context, gdi::SolidPen(1, kRed));
  EXPECT_TRUE(gdi::DrawPolygon(canvas.context, far.data(), 4));
  EXPECT_TRUE(gdi::DrawBezier(canvas.context, far.data(), 4));
  EXPECT_TRUE(canvas.GuardsIntact());
}
