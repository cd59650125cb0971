#include <cstring>

#include "back_surface.h"
#include "platform/gdi/font.h"

// The title's menu entry: gothic 22 bold, transparent, yellow when selected.
void DrawMenuEntry(int x, int y, const char* text, uint32_t color) {
  DirectDraw::BeginText(kGothicFont, 22, 0, 1, 0, 0);
  DirectDraw::SetTextColors(color, 0, 1);
  DirectDraw::PrintText(x, y, text);
  DirectDraw::EndText();
}

using TextCycle = BackSurfaceTest;

TEST_F(TextCycle, MenuEntryInksOnlyItsBoxOverAnUntouchedBackground) {
  DrawMenuEntry(250, 280, "簡単操作モード", kYellow);
  const PixelSet ink = Changed();
  const platform::gdi::Rect box = Bounds(ink);
  EXPECT_GE(box.left, 250);
  EXPECT_GE(box.top, 280);
  EXPECT_LE(box.bottom, 280 + 22);
  EXPECT_LE(box.right,
            250 + 7 * 21 + 1);  // seven full-width cells of the 22-pixel face, a pixel bolder each
  EXPECT_GT(box.right - box.left, 6 * 20);  // all seven characters are there
  int cores = 0;
  for (auto [x, y] : ink) {
    const uint16_t raw = Raw(x, y);
    cores += raw == Raw565(kYellow);
    // a blend of grey toward yellow: never darker in red, never bluer; no background box
    ASSERT_GE(Red(raw), Red(kGrey)) << x << "," << y;
    ASSERT_LE(Blue(raw), Blue(kGrey)) << x << "," << y;
  }
  EXPECT_GT(cores, 100);
}

TEST_F(TextCycle, FlagZeroDrawsAnOpaqueBoxInTheBackgroundColour) {
  DirectDraw::BeginText(kGothicFont, 12, 0, 0, 0, 0);
  DirectDraw::SetTextColors(0xFFFFFF, 0x800000, 0);
  DirectDraw::PrintText(20, 30, "0.0 fps");
  DirectDraw::EndText();
  const PixelSet changed = Changed();
  const platform::gdi::Rect box = Bounds(changed);
  EXPECT_EQ(box.left, 20);
  EXPECT_EQ(box.top, 30);
  EXPECT_EQ(box.bottom, 30 + 12);
  EXPECT_GT(box.right, 20 + 30);
  EXPECT_EQ(changed,
            Area(box.left, box.top, box.right, box.bottom));  // a full box, nothing outside
  int navy = 0;
  for (auto [x, y] : changed) navy += Raw(x, y) == Raw565(0x800000);
  EXPECT_GT(navy, static_cast<int>(changed.size()) / 2);
}

TEST_F(TextCycle, FaceWeightAndEscapementRules) {
  EXPECT_STREQ(TextFont->face_name, "");
  DirectDraw::BeginText(0, 16, 0, 0, 0, 0);
  EXPECT_STREQ(TextFont->face_name, "標準明朝");
  EXPECT_EQ(TextFont->weight, 400);
  DirectDraw::EndText();
  DirectDraw::BeginText(2, 16, 90, 2, 0x101, 0x200);
  EXPECT_STREQ(TextFont->face_name, "標準明朝");  // kind 2 keeps the last face
  EXPECT_EQ(TextFont->weight, 0);                 // weight 2 asks the default
  EXPECT_EQ(TextFont->escapement, 900);
  EXPECT_EQ(TextFont->italic, 1);  // low bytes only
  EXPECT_EQ(TextFont->underline, 0);
  EXPECT_EQ(TextFont->charset, platform::gdi::kShiftJisCharset);
  EXPECT_EQ(platform::gdi::DescribeFont(TextFontHandle).family, "IPAMincho");
  DirectDraw::EndText();
  DirectDraw::BeginText(1, 16, 0, 1, 0, 0);
  EXPECT_STREQ(TextFont->face_name, "標準ゴシック");
  EXPECT_EQ(TextFont->weight, 700);
  EXPECT_EQ(platform::gdi::DescribeFont(TextFontHandle).family, "IPAGothic");
  DirectDraw::EndText();
}

TEST_F(TextCycle, AngleNinetyReadsUpwardFromTheStartPoint) {
  DirectDraw::BeginText(kGothicFont, 20, 90, 0, 0, 0);
  DirectDraw::SetTextColors(kYellow, 0, 1);
  DirectDraw::PrintText(100, 300, "標準操作");
  DirectDraw::EndText();
  const platform::gdi::Rect box = Bounds(Changed());
  EXPECT_GE(box.left, 100);
  EXPECT_LE(box.right, 100 + 21);
  EXPECT_LE(box.bottom, 301);
  EXPECT_LT(box.top, 300 - 3 * 18);
}

TEST_F(TextCycle, BackSurfaceRefusesBlitsAndLocksUntilEndText) {
  platform::Surface* other = nullptr;
  ASSERT_EQ(
      DirectDrawObject->CreateSurface({platform::surface_caps::kOffscreenPlain, 8, 8}, &other),
      platform::kDisplayOk);
  DirectDraw::BeginText(kGothicFont, 12, 0, 0, 0, 0);
  platform::PixelBuffer locked;
  EXPECT_EQ(BackSurface->Lock(locked), platform::kSurfaceBusy);
  EXPECT_EQ(BackSurface->BltFast(0, 0, *other, {0, 0, 8, 8}, false), platform::kSurfaceBusy);
  DirectDraw::EndText();
  EXPECT_EQ(BackSurface->BltFast(0, 0, *other, {0, 0, 8, 8}, false), platform::kDisplayOk);
}

TEST_F(TextCycle, NothingIsDrawnWithoutTheFontBlockOrTheContext) {
  DirectDraw::ReleaseText();
  DirectDraw::PrintLarge(10, 10, "ＥＸＩＴ");  // before InitText or after ReleaseText
  DirectDraw::InitText();
  platform::PixelBuffer locked;
  ASSERT_EQ(BackSurface->Lock(locked), platform::kDisplayOk);
  DirectDraw::PrintLarge(10, 10, "ＥＸＩＴ");  // the context cannot be taken while locked
  BackSurface->Unlock();
  EXPECT_TRUE(Changed().empty());
  DirectDraw::PrintLarge(10, 10, "ＥＸＩＴ");
  EXPECT_FALSE(Changed().empty());
}

TEST_F(TextCycle, PrintLargeIsWhiteOnBlackAndPrintFormatFormats) {
  DirectDraw::PrintLarge(0, 0, "A");
  EXPECT_EQ(Raw(0, 0), 0);  // the opaque black cell
  EXPECT_EQ(Bounds(Changed()).bottom, 22);
  Paint(kGrey);
  DirectDraw::PrintFormat(0, 100, "%06d %s", 61000, "pts");
  const PixelSet formatted = Changed();
  Paint(kGrey);
  DirectDraw::PrintFormat(0, 100, "061000 pts");
  EXPECT_EQ(Changed(), formatted);
  EXPECT_EQ(Bounds(formatted).bottom, 112);
  EXPECT_EQ(Raw(0, 100), Raw565(0x800000));
}

TEST_F(TextCycle, PrintFormatCutsLongLinesAt255Bytes) {
  std::string very_long(1000, 'x');
  DirectDraw::PrintFormat(0, 0, "%s", very_long.c_str());
  const platform::gdi::Rect box = Bounds(Changed());
  Paint(kGrey);
  DirectDraw::PrintFormat(0, 0, "%s", std::string(255, 'x').c_str());
  EXPECT_EQ(Bounds(Changed()), box);
}

using TextBoxes = BackSurfaceTest;

void Box(int left, int top, int right, int bottom, const char* text, int align) {
  DirectDraw::BeginText(kGothicFont, 16, 0, 0, 0, 0);
  DirectDraw::SetTextColors(0xFFFFFF, 0, 1);
  DirectDraw::PrintTextBox(left, top, right, bottom, text, align);
  DirectDraw::EndText();
}

TEST_F(TextBoxes, WrapsInsideTheRectangle) {
  Box(100, 100, 180, 300, "one two three four", 0);
  const platform::gdi::Rect box = Bounds(Changed());
  EXPECT_GE(box.left, 100);
  EXPECT_LE(box.right, 180);
  EXPECT_GE(box.top, 100);
  EXPECT_GT(box.bottom, 100 + 16);  // more than one line
  DirectDraw::BeginText(kGothicFont, 16, 0, 0, 0, 0);
  const int32_t height = DirectDraw::MeasureTextBox(100, 100, 180, 300, "one two three four");
  EXPECT_EQ(height, TextBoxRect.bottom - 100);
  DirectDraw::EndText();
  EXPECT_GE(TextBoxRect.bottom, box.bottom);
  EXPECT_EQ((TextBoxRect.bottom - 100) % 16, 0);
}

TEST_F(TextBoxes, AlignmentMovesTheLineAndThreeDrawsNothing) {
  int lefts[3], rights[3];
  for (int align = 0; align < 3; ++align) {
    Paint(kGrey);
    Box(100, 50, 500, 90, "ＥＸＩＴ", align);
    const platform::gdi::Rect box = Bounds(Changed());
    lefts[align] = box.left;
    rights[align] = box.right;
  }
  EXPECT_LT(lefts[0], 110);
  EXPECT_GT(rights[2], 490);
  EXPECT_NEAR((lefts[1] + rights[1]) / 2, 300, 6);
  Paint(kGrey);
  Box(100, 50, 500, 90, "ＥＸＩＴ", 3);
  EXPECT_TRUE(Changed().empty());
}

TEST_F(TextBoxes, AmpersandIsNotAPrefix) {
  Box(0, 0, 300, 40, "A&B", 0);
  const PixelSet with = Changed();
  Paint(kGrey);
  Box(0, 0, 300, 40, "AB", 0);
  EXPECT_GT(Bounds(with).right,
            Bounds(Changed()).right + 5);  // '&' drawn, 'B' not underlined instead
}
