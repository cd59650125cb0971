#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "canvas.h"
#include "platform/gdi/font.h"
#include "platform/gdi/text.h"

constexpr gdi::Color kWhite = 0xFFFFFF;

class TextBox : public testing::Test {
 protected:
  void SetUp() override {
    gdi::FontDescription d;
    d.height = 16;
    d.charset = gdi::kShiftJisCharset;
    std::strcpy(d.face_name, "標準ゴシック");
    font_ = gdi::CreateFont(d);
    gdi::SelectFont(canvas_.context, font_);
    gdi::SetTextColor(canvas_.context, kWhite);
    gdi::SetBackMode(canvas_.context, gdi::BackMode::Transparent);
  }
  void TearDown() override {
    gdi::SelectFont(canvas_.context, nullptr);
    gdi::DeleteFont(font_);
  }
  int Width(const char* text) { return gdi::MeasureText(canvas_.context, text).right; }

  Canvas canvas_{200, 120};
  gdi::Font* font_ = nullptr;
};

TEST_F(TextBox, WrapsAtSpacesAndMeasuresTheLines) {
  const char* text = "alpha beta gamma";
  gdi::Rect box{10, 10, 10 + Width("alpha beta") + 2, 100};
  gdi::Rect measured = box;
  EXPECT_EQ(gdi::DrawTextBox(canvas_.context, measured, text, gdi::Align::Left, true), 32);
  EXPECT_EQ(measured.bottom, 10 + 32);
  EXPECT_EQ(measured.right, box.right);
  EXPECT_EQ(canvas_.Count(0), 200 * 120);  // measuring draws nothing

  EXPECT_EQ(gdi::DrawTextBox(canvas_.context, box, text, gdi::Align::Left, false), 32);
  const gdi::Rect ink = canvas_.InkBox(0);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.bottom, 42);
  EXPECT_GT(ink.bottom, 26);  // a second line
  EXPECT_LE(ink.right, box.right);
}

TEST_F(TextBox, SingleLineMeasureShrinksToTheText) {
  gdi::Rect box{0, 0, 190, 50};
  gdi::DrawTextBox(canvas_.context, box, "one", gdi::Align::Left, true);
  EXPECT_EQ((box), (gdi::Rect{0, 0, Width("one"), 16}));
}

TEST_F(TextBox, BreaksJapaneseBetweenCharacters) {
  gdi::Rect box{0, 0, Width("簡単操") + 1, 120};
  EXPECT_EQ(gdi::DrawTextBox(canvas_.context, box, "簡単操作モード", gdi::Align::Left, true),
            3 * 16);
}

// Word breaking never cuts a word: one wider than the box keeps a line of its
// own, the measured box grows to take it, and drawing clips it at the edge.
TEST_F(TextBox, KeepsAWordWiderThanTheBoxWholeOnItsLine) {
  const int narrow = Width("abc");
  const struct {
    const char* text;
    int lines;
  } cases[] = {{"abcdefgh", 1}, {"a abcdefgh b", 3}, {"abcdefgh\nab", 2}, {"ab abcdefgh", 2}};
  for (const auto& c : cases) {
    gdi::Rect measured{0, 0, narrow, 120};
    EXPECT_EQ(gdi::DrawTextBox(canvas_.context, measured, c.text, gdi::Align::Left, true),
              c.lines * 16)
        << c.text;
    EXPECT_EQ(measured.right, Width("abcdefgh")) << c.text;
  }
  gdi::Rect box{10, 10, 10 + narrow, 60};
  gdi::DrawTextBox(canvas_.context, box, "a abcdefgh b", gdi::Align::Left, false);
  const gdi::Rect ink = canvas_.InkBox(0);
  EXPECT_LE(ink.right, box.right);  // clipped
  EXPECT_GT(ink.right, box.right - 4);
  EXPECT_GT(ink.bottom, 10 + 32);  // "b" on the third line
}

TEST_F(TextBox, LineBreaksStartNewLines) {
  gdi::Rect box{0, 0, 190, 120};
  EXPECT_EQ(gdi::DrawTextBox(canvas_.context, box, "a\r\nb\nc", gdi::Align::Left, true), 3 * 16);
}

TEST_F(TextBox, AlignmentPlacesEachLine) {
  const gdi::Rect box{20, 0, 180, 20};
  const int width = Width("mid");
  for (gdi::Align align : {gdi::Align::Left, gdi::Align::Center, gdi::Align::Right}) {
    canvas_.Fill(0);
    gdi::Rect b = box;
    gdi::DrawTextBox(canvas_.context, b, "mid", align, false);
    const gdi::Rect ink = canvas_.InkBox(0);
    const int expected_left = align == gdi::Align::Left     ? 20
                              : align == gdi::Align::Center ? 20 + (160 - width) / 2
                                                            : 180 - width;
    EXPECT_GE(ink.left, expected_left);
    EXPECT_LE(ink.right, expected_left + width);
    EXPECT_GT(ink.right, expected_left + width - 4);
  }
}

TEST_F(TextBox, ClipsToTheBox) {
  gdi::SetBackMode(canvas_.context, gdi::BackMode::Opaque);
  gdi::SetBackColor(canvas_.context, 0x840000);
  gdi::Rect box{30, 30, 60, 40};  // shorter than one line, narrower than the word
  gdi::DrawTextBox(canvas_.context, box, "unbreakableword", gdi::Align::Left, false);
  const gdi::Rect ink = canvas_.InkBox(0);
  EXPECT_GE(ink.left, 30);
  EXPECT_GE(ink.top, 30);
  EXPECT_LE(ink.right, 60);
  EXPECT_LE(ink.bottom, 40);
  EXPECT_GT(canvas_.Count(0x840000), 0);
}

TEST_F(TextBox, ExtremeBoxesNeitherOverflowNorDrawOutside) {
  constexpr int kMin = std::numeric_limits<int32_t>::min(),
                kMax = std::numeric_limits<int32_t>::max();
  for (gdi::Align align : {gdi::Align::Left, gdi::Align::Center, gdi::Align::Right}) {
    gdi::Rect box{kMin, kMin, kMax, kMax};
    gdi::DrawTextBox(canvas_.context, box, "far away 遠い", align, false);
    gdi::Rect measured{kMax - 10, kMax - 10, kMax, kMax};
    gdi::DrawTextBox(canvas_.context, measured, "far away 遠い", align, true);
  }
  gdi::TextOut(canvas_.context, kMax, kMin, "edge");
  EXPECT_TRUE(canvas_.GuardsIntact());
}
