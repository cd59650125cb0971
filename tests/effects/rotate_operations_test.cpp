// The rotation, ripple and zoom operations on the headless display, with the
// screen set-up's SinTable, the clip rectangle and the Buffer surface.
#include <gtest/gtest.h>

#include "draw/directdraw.h"
#include "platform/display/surface.h"
#include "tests/support/display_screen.h"

namespace {

class RotateOperations : public DisplayScreenTest {
 protected:
  void SetUp() override {
    DisplayScreenTest::SetUp();
    ASSERT_EQ(StartScreen(), 1);
    picture = CodedPicture(9, 9);
  }
  int32_t picture = 0;
};

TEST_F(RotateOperations, AngleZeroCopiesTheOpaquePixels) {
  PictureTable[picture].surface->Pixels().Row16(4)[4] = 0;
  DirectDraw::ClearWhite();
  EXPECT_EQ(DirectDraw::DrawRotate(100, 100, 109, 109, 0, picture, 0, 0, 9, 9), 1);
  EXPECT_EQ(BackAt(100, 100), Code(0, 0));
  EXPECT_EQ(BackAt(108, 107), Code(8, 7));
  EXPECT_EQ(BackAt(104, 104), 0xFFFF);
  EXPECT_EQ(BackAt(109, 100), 0xFFFF);
}

TEST_F(RotateOperations, QuarterAndHalfTurnsAndWholeTurnsFolded) {
  EXPECT_EQ(DirectDraw::DrawRotate(0, 0, 9, 9, 90, picture, 0, 0, 9, 9), 1);
  EXPECT_EQ(BackAt(5, 4), Code(4, 5));  // one right of the centre shows one below it
  EXPECT_EQ(DirectDraw::DrawRotate(20, 0, 29, 9, 180, picture, 0, 0, 9, 9), 1);
  EXPECT_EQ(BackAt(25, 4), Code(3, 4));                                          // one left
  EXPECT_EQ(DirectDraw::DrawRotate(40, 0, 49, 9, 450, picture, 0, 0, 9, 9), 1);  // 450 = 90
  EXPECT_EQ(BackAt(45, 4), Code(4, 5));
  EXPECT_EQ(DirectDraw::DrawRotate(60, 0, 69, 9, -270, picture, 0, 0, 9, 9), 1);
  EXPECT_EQ(BackAt(65, 4), Code(4, 5));
}

TEST_F(RotateOperations, LargerDestinationCentresAndTilesFill) {
  EXPECT_EQ(DirectDraw::DrawRotate(0, 0, 19, 15, 0, picture, 0, 0, 9, 9), 1);
  // ox = (19 - 9) / 2 = 5, oy = (15 - 9) / 2 = 3
  EXPECT_EQ(BackAt(5, 3), Code(0, 0));
  EXPECT_EQ(BackAt(13, 11), Code(8, 8));
  EXPECT_EQ(BackAt(4, 3), 0);
  EXPECT_EQ(BackCount(0), 640 * 480 - 81);
  EXPECT_EQ(DirectDraw::DrawRotateTile(100, 0, 119, 15, 0, picture, 0, 0, 9, 9), 1);
  EXPECT_EQ(BackAt(104, 3), Code(1, 0));  // column -1 mirrored
  EXPECT_EQ(BackAt(118, 14), Code((13 % 9), 11 % 9));
  for (int y = 0; y < 15; ++y)
    for (int x = 100; x < 119; ++x) ASSERT_NE(BackAt(x, y), 0);
}

TEST_F(RotateOperations, ZoomTwoAndShadeAtFactorOne) {
  EXPECT_EQ(DirectDraw::DrawRotateZoom(0, 0, 27, 27, 0, 2.0f, picture, 0, 0, 9, 9), 1);
  // ox = oy = 9: each source pixel two wide and high from there
  EXPECT_EQ(BackAt(9, 9), Code(0, 0));
  EXPECT_EQ(BackAt(10, 10), Code(0, 0));
  EXPECT_EQ(BackAt(11, 9), Code(1, 0));
  EXPECT_EQ(BackAt(26, 26), Code(8, 8));
  DirectDraw::DrawRotateZoomTile(100, 100, 160, 150, 37, 1.5f, picture, 0, 0, 9, 9);
  DirectDraw::DrawRotateZoomTileShade(200, 100, 260, 150, 37, 1.5f, 0.0f, 1.5f, 0.0f, 1.0f, 1.0f,
                                      1.0f, picture, 0, 0, 9, 9);
  for (int y = 100; y < 150; ++y)
    for (int x = 100; x < 160; ++x) ASSERT_EQ(BackAt(x, y), BackAt(x + 100, y)) << x << "," << y;
}

TEST_F(RotateOperations, OnlyTheClipWindowIsWrittenAndEmptyWindowsLockNothing) {
  DirectDraw::SetClip(3, 2, 6, 7);
  EXPECT_EQ(DirectDraw::DrawRotateTile(0, 0, 9, 9, 0, picture, 0, 0, 9, 9), 1);
  EXPECT_EQ(BackCount(0), 640 * 480 - 15);
  EXPECT_EQ(BackAt(3, 2), Code(3, 2));
  ASSERT_TRUE(BackSurface->TakeDc());
  EXPECT_EQ(DirectDraw::DrawRotate(10, 0, 19, 9, 0, picture, 0, 0, 9, 9), 1);  // right of the clip
  EXPECT_EQ(DirectDraw::DrawRotate(0, 0, 9, 9, 0, picture, 0, 0, 9, 9), 0);  // the lock is refused
  BackSurface->GiveBackDc();
}

TEST_F(RotateOperations, RippleOfAmplitudeZeroCopiesWithItsZeroPixels) {
  PictureTable[picture].surface->Pixels().Row16(2)[3] = 0;
  DirectDraw::ClearWhite();
  EXPECT_EQ(DirectDraw::DrawRipple(50, 60, 0, 5, 1, 1.0f, 0.0f, picture, 0, 0, 9, 9), 1);
  EXPECT_EQ(BackAt(50, 60), Code(0, 0));
  EXPECT_EQ(BackAt(53, 62), 0);
  EXPECT_EQ(BackAt(58, 68), Code(8, 8));
  EXPECT_EQ(BackAt(59, 60), 0xFFFF);
  ASSERT_TRUE(BackSurface->TakeDc());
  EXPECT_EQ(DirectDraw::DrawRipple(50, 60, 0, 5, 1, 1.0f, 0.0f, picture, 0, 0, 9, 9), 0);
  BackSurface->GiveBackDc();
}

TEST_F(RotateOperations, ZoomTwoCoversTwiceTheRectangle) {
  DirectDraw::DrawRotate(100, 100, 109, 109, 0, picture, 0, 0, 9, 9);
  DirectDraw::BlendAlpha(109, 100, 1.0f, picture, 0, 0, 1, 10);  // a tenth column
  DirectDraw::BlendAlpha(100, 109, 1.0f, picture, 0, 0, 10, 1);  // and row
  const uint16_t corner = BackAt(109, 109);
  EXPECT_EQ(DirectDraw::Zoom2(100, 100, 10, 10, 0), 1);
  EXPECT_EQ(BackAt(100, 100), Code(0, 0));
  EXPECT_EQ(BackAt(101, 101), Code(0, 0));
  EXPECT_EQ(BackAt(102, 100), Code(1, 0));
  EXPECT_EQ(BackAt(119, 119), corner);
  EXPECT_EQ(BackAt(120, 119), 0);
  EXPECT_EQ(BackAt(119, 120), 0);
}

TEST_F(RotateOperations, ZoomFourInOtherModesShowsWhatTheBufferHeld) {
  platform::PixelBuffer buffer = PictureTable[0].surface->Pixels();
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) buffer.Row16(y)[x] = 0x1234;
  DirectDraw::DrawRotate(0, 0, 9, 9, 0, picture, 0, 0, 9, 9);
  EXPECT_EQ(DirectDraw::Zoom4(0, 0, 2, 2, 1), 1);
  int refreshed = 0, held = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      refreshed += BackAt(x, y) == Code(x / 4, y / 4);
      held += BackAt(x, y) == 0x1234;
    }
  EXPECT_EQ(refreshed, 16);  // 4 of every 16
  EXPECT_EQ(held, 48);
  EXPECT_EQ(BackAt(0, 0), Code(0, 0));
  EXPECT_EQ(BackAt(2, 0), 0x1234);
  EXPECT_EQ(DirectDraw::Zoom2(0, 0, 4, 4, 0), 1);
  ASSERT_TRUE(PictureTable[0].surface->TakeDc());
  EXPECT_EQ(DirectDraw::Zoom2(0, 0, 4, 4, 0), 0);
  PictureTable[0].surface->GiveBackDc();
}

}  // namespace
