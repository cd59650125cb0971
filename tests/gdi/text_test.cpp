#include <gtest/gtest.h>

#include <cstring>

#include "canvas.h"
#include "platform/gdi/font.h"
#include "platform/gdi/text.h"

using gdi::Rgb;

constexpr gdi::Color kYellow = Rgb(255, 255, 0);
constexpr gdi::Color kNavy = Rgb(0, 0, 132);  // stored exactly in 5-6-5

gdi::FontDescription Describe(const char* face, int height, int weight = 400, int escapement = 0) {
  gdi::FontDescription d;
  d.height = height;
  d.weight = weight;
  d.escapement = escapement;
  d.charset = gdi::kShiftJisCharset;
  std::strncpy(d.face_name, face, sizeof d.face_name - 1);
  return d;
}

// A canvas with a font selected, deleted again at the end.
struct TextCanvas : Canvas {
  TextCanvas(int width, int height, const gdi::FontDescription& d)
      : Canvas(width, height), font(gdi::CreateFont(d)) {
    gdi::SelectFont(context, font);
    gdi::SetTextColor(context, kYellow);
  }
  ~TextCanvas() {
    gdi::SelectFont(context, nullptr);
    gdi::DeleteFont(font);
  }
  gdi::Font* font;
};

TEST(FontMatch, EngineFaceNamesMapToTheIpaFaces) {
  struct Case {
    const char* face;
    const char* family;
  };
  for (const Case& c : {Case{"標準明朝", "IPAMincho"}, Case{"標準ゴシック", "IPAGothic"}}) {
    gdi::Font* font = gdi::CreateFont(Describe(c.face, 22));
    const gdi::FontFacts facts = gdi::DescribeFont(font);
    EXPECT_EQ(facts.family, c.family);
    EXPECT_EQ(facts.cell_height, 22);
    EXPECT_GT(facts.ascent, 11);
    EXPECT_LT(facts.ascent, 22);
    gdi::DeleteFont(font);
  }
}

TEST(FontMatch, EmptyOrUnknownNamesLetTheSystemChoose) {
  gdi::Font* empty = gdi::CreateFont(Describe("", 16));
  gdi::Font* unknown = gdi::CreateFont(Describe("NoSuchFaceAnywhere", 16));
  EXPECT_FALSE(gdi::DescribeFont(empty).file.empty());
  EXPECT_EQ(gdi::DescribeFont(unknown).family, gdi::DescribeFont(empty).family);
  gdi::DeleteFont(empty);
  gdi::DeleteFont(unknown);
}

TEST(FontMatch, WeightAndHeightRules) {
  gdi::Font* bold = gdi::CreateFont(Describe("標準ゴシック", 22, 700));
  gdi::Font* plain = gdi::CreateFont(Describe("標準ゴシック", 22, 0));
  gdi::Font* em = gdi::CreateFont(Describe("標準ゴシック", -20));
  EXPECT_TRUE(gdi::DescribeFont(bold).bold);
  EXPECT_FALSE(gdi::DescribeFont(plain).bold);
  EXPECT_GE(gdi::DescribeFont(em).cell_height, 20);  // an em height leaves room for the leading
  for (gdi::Font* f : {bold, plain, em}) gdi::DeleteFont(f);
}

TEST(TextOut, TransparentTextInksOnlyInsideItsCell) {
  TextCanvas canvas(160, 48, Describe("標準ゴシック", 22, 700));
  gdi::SetBackColor(canvas.context, kNavy);
  gdi::SetBackMode(canvas.context, gdi::BackMode::Transparent);
  const char* text = "簡単操作モード";
  const gdi::Rect cell = gdi::MeasureText(canvas.context, text);
  EXPECT_EQ(cell.bottom, 22);
  EXPECT_GE(cell.right, 7 * 20);  // seven full-width characters
  ASSERT_TRUE(gdi::TextOut(canvas.context, 5, 10, text));
  const gdi::Rect ink = canvas.InkBox(0);
  EXPECT_GE(ink.left, 5);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.right, 5 + cell.right);
  EXPECT_LE(ink.bottom, 10 + 22);
  EXPECT_GT(ink.right - ink.left, cell.right - 6);
  EXPECT_GT(canvas.Count(kYellow), 100);  // glyph cores in the exact colour
  EXPECT_EQ(canvas.Count(kNavy), 0);
  int edges = 0;  // anti-aliased edges are blends, neither text nor background
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 160; ++x) edges += canvas.At(x, y) != 0 && canvas.At(x, y) != kYellow;
  EXPECT_GT(edges, 50);
  EXPECT_TRUE(canvas.GuardsIntact());
}

TEST(TextOut, OpaqueTextFillsItsCellWithTheBackground) {
  TextCanvas canvas(120, 40, Describe("標準ゴシック", 12));
  gdi::SetBackColor(canvas.context, kNavy);
  const char* text = "0.0 fps";
  const gdi::Rect cell = gdi::MeasureText(canvas.context, text);
  ASSERT_TRUE(gdi::TextOut(canvas.context, 3, 4, text));
  EXPECT_EQ((canvas.InkBox(0)), (gdi::Rect{3, 4, 3 + cell.right, 4 + 12}));
  EXPECT_GT(canvas.Count(kNavy), cell.right * 12 / 2);
}

TEST(TextOut, BoldInksMoreThanRegular) {
  long mass[2] = {};
  for (int bold = 0; bold < 2; ++bold) {
    TextCanvas canvas(160, 30, Describe("標準ゴシック", 22, bold ? 700 : 400));
    gdi::SetBackMode(canvas.context, gdi::BackMode::Transparent);
    gdi::TextOut(canvas.context, 0, 0, "標準操作");
    mass[bold] = canvas.Mass(0);
  }
  EXPECT_GT(mass[1], mass[0] * 5 / 4);
}

TEST(TextOut, EscapementRotatesAboutTheStartPoint) {
  TextCanvas canvas(80, 140, Describe("標準ゴシック", 20, 400, 900));
  gdi::SetBackMode(canvas.context, gdi::BackMode::Transparent);
  gdi::TextOut(canvas.context, 30, 120, "ＥＸＩＴ");
  const gdi::Rect ink = canvas.InkBox(0);
  // read upward from (30, 120): the cell lies right of x 30 and above y 120
  EXPECT_GE(ink.left, 30);
  EXPECT_LE(ink.right, 30 + 20 + 1);
  EXPECT_LE(ink.bottom, 121);
  EXPECT_LT(ink.top, 120 - 60);
}

TEST(TextOut, UnderlineRunsUnderTheWholeLine) {
  gdi::FontDescription d = Describe("標準明朝", 20);
  d.underline = 1;
  TextCanvas canvas(100, 30, d);
  gdi::SetBackMode(canvas.context, gdi::BackMode::Transparent);
  gdi::TextOut(canvas.context, 0, 0, "a b");
  const int width = gdi::MeasureText(canvas.context, "a b").right;
  int full_rows = 0;
  for (int y = 0; y < 30; ++y) {
    int n = 0;
    for (int x = 0; x < width; ++x) n += canvas.At(x, y) == kYellow;
    full_rows += n == width;
  }
  EXPECT_GE(full_rows, 1);
}

TEST(TextOut, AmpersandIsDrawnAsItself) {
  TextCanvas canvas(100, 30, Describe("標準ゴシック", 20));
  gdi::SetBackMode(canvas.context, gdi::BackMode::Transparent);
  gdi::TextOut(canvas.context, 0, 0, "&A");
  const long with_ampersand = canvas.Mass(0);
  canvas.Fill(0);
  gdi::TextOut(canvas.context, 0, 0, "A");
  EXPECT_GT(with_ampersand, canvas.Mass(0) * 3 / 2);
  EXPECT_GT(gdi::MeasureText(canvas.context, "&A").right,
            gdi::MeasureText(canvas.context, "A").right);
}

TEST(TextOut, ClipsAtTheTargetEdges) {
  TextCanvas canvas(20, 10, Describe("標準ゴシック", 22, 700));
  gdi::SetBackColor(canvas.context, kNavy);
  gdi::TextOut(canvas.context, -7, -9, "簡単操作モード");
  gdi::TextOut(canvas.context, 15, 5, "簡単操作モード");
  EXPECT_TRUE(canvas.GuardsIntact());
  EXPECT_GT(canvas.Count(kNavy), 0);
}

TEST(TextOut, SixteenBitBlendingAgreesWithTheFullColourPath) {
  const gdi::FontDescription d = Describe("標準明朝", 18);
  auto draw = [&d](Canvas& canvas) {
    gdi::Font* font = gdi::CreateFont(d);
    gdi::SelectFont(canvas.context, font);
    canvas.Fill(Rgb(40, 80, 160));
    gdi::SetTextColor(canvas.context, Rgb(250, 200, 10));
    gdi::SetBackMode(canvas.context, gdi::BackMode::Transparent);
    gdi::TextOut(canvas.context, 2, 2, "漢字 Ag");
    gdi::SelectFont(canvas.context, nullptr);
    gdi::DeleteFont(font);
  };
  Canvas fast(90, 24, platform::kFormat565), reference(90, 24, platform::kFormat8888);
  draw(fast);
  draw(reference);
  int blends = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 90; ++x) {
      const gdi::Color a = fast.At(x, y), b = reference.At(x, y);
      for (int shift : {0, 8, 16})
        ASSERT_NEAR(a >> shift & 0xFF, b >> shift & 0xFF, 14) << x << "," << y;
      blends += b != Rgb(40, 80, 160) && b != Rgb(250, 200, 10);
    }
  }
  EXPECT_GT(blends, 40);
}

TEST(TextOut, FreshContextDrawsWithTheStockFont) {
  Canvas canvas(80, 24);
  gdi::SetTextColor(canvas.context, kYellow);
  ASSERT_TRUE(gdi::TextOut(canvas.context, 0, 0, "Stock"));
  EXPECT_GT(canvas.Mass(0), 0);
  EXPECT_EQ(gdi::MeasureText(canvas.context, "x").bottom,
            gdi::DescribeFont(gdi::StockFont()).cell_height);
  gdi::Font* font = gdi::CreateFont(Describe("標準明朝", 20));
  EXPECT_EQ(gdi::SelectFont(canvas.context, font), gdi::StockFont());
  EXPECT_EQ(gdi::SelectFont(canvas.context, nullptr), font);
  gdi::DeleteFont(font);
}
