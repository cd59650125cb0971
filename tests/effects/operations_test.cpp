// The blend operations on the headless display: the screen's channel layout,
// the clip rectangle, the locks and the rising blur's flicker state.
#include <gtest/gtest.h>

#include <ostream>

#include "draw/directdraw.h"
#include "platform/display/faults.h"
#include "platform/display/surface.h"
#include "tests/support/display_screen.h"

namespace platform {
void PrintTo(const PixelFormat& f, std::ostream* os) {
  *os << (f.green_mask == 0x07E0 ? "5-6-5" : "5-5-5");
}
}  // namespace platform

namespace {

class BlendOperations : public DisplayScreenTest,
                        public ::testing::WithParamInterface<platform::PixelFormat> {
 protected:
  void SetUp() override {
    DisplayScreenTest::SetUp();
    platform::display_faults::Use16BitFormat(GetParam());
    ASSERT_EQ(StartScreen(), 1);
    picture = CodedPicture(64, 48);
  }
  uint16_t White() const { return static_cast<uint16_t>(RedMask | GreenMask | BlueMask); }
  void FillPicture(uint16_t value) {
    platform::PixelBuffer p = PictureTable[picture].surface->Pixels();
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) p.Row16(y)[x] = value;
  }
  int32_t picture = 0;
};

TEST_P(BlendOperations, HalfOfWhiteOverBlackUsesTheScreenLayout) {
  FillPicture(White());
  EXPECT_EQ(DirectDraw::BlendHalf(10, 20, picture, 0, 0, 4, 4), 1);
  const uint16_t half = GreenMask == 0x07E0 ? 0x7BEF : 0x3DEF;  // 15, 31, 15 or 15, 15, 15
  EXPECT_EQ(BackAt(10, 20), half);
  EXPECT_EQ(BackAt(13, 23), half);
  EXPECT_EQ(BackCount(half), 16);
}

TEST_P(BlendOperations, GrayOfWhite) {
  FillPicture(White());
  EXPECT_EQ(DirectDraw::DrawGray(0, 0, picture, 0, 0, 1, 1), 1);
  EXPECT_EQ(BackAt(0, 0), GreenMask == 0x07E0 ? 0xFFDF : 0x7FFF);
}

// Alpha 1 copies opaque pixels, so the coded picture shows where each source pixel went.
TEST_P(BlendOperations, ClipsOnEverySide) {
  DirectDraw::SetClip(100, 50, 200, 150);
  struct Case {
    int x, y;
  } cases[] = {{90, 60}, {170, 60}, {120, 40}, {120, 130}, {80, 30}};
  for (const Case& c : cases) {
    DirectDraw::Clear();
    EXPECT_EQ(DirectDraw::BlendAlpha(c.x, c.y, 1.0f, picture, 0, 0, 64, 48), 1);
    for (int y = 0; y < 480; y += 1)
      for (int x = 0; x < 640; x += 1) {
        const bool on_picture = x >= c.x && x < c.x + 64 && y >= c.y && y < c.y + 48;
        const bool in_clip = x >= 100 && x < 200 && y >= 50 && y < 150;
        const uint16_t want = on_picture && in_clip ? Code(x - c.x, y - c.y) : 0;
        ASSERT_EQ(BackAt(x, y), want)
            << "picture at " << c.x << "," << c.y << " pixel " << x << "," << y;
      }
  }
}

TEST_P(BlendOperations, NegativeClippedWidthAnswersOneWithoutLocking) {
  ASSERT_TRUE(BackSurface->TakeDc());  // a lock of the Back surface would now be refused
  EXPECT_EQ(DirectDraw::BlendAdd(-100, 0, picture, 0, 0, 64, 48), 1);  // entirely left of ClipLeft
  EXPECT_EQ(DirectDraw::BlendAdd(0, 500, picture, 0, 0, 64, 48), 1);   // entirely below ClipBottom
  EXPECT_EQ(DirectDraw::BlendAdd(-64, 0, picture, 0, 0, 64, 48), 0);   // width 0 still locks
  EXPECT_EQ(DirectDraw::BlendAdd(0, 0, picture, 0, 0, 64, 48), 0);
  BackSurface->GiveBackDc();
  EXPECT_EQ(DirectDraw::BlendAdd(0, 0, picture, 0, 0, 64, 48), 1);
}

TEST_P(BlendOperations, FailedLocksAnswerZeroAndWriteNothing) {
  EXPECT_EQ(DirectDraw::DrawBright(0, 0, 1.0f, 900, 0, 0, 8, 8), 0);   // an empty row
  EXPECT_EQ(DirectDraw::DrawBright(0, 0, 1.0f, 5000, 0, 0, 8, 8), 0);  // no such row
  ASSERT_TRUE(BackSurface->TakeDc());
  EXPECT_EQ(DirectDraw::DrawBright(0, 0, 1.0f, picture, 0, 0, 8, 8), 0);
  EXPECT_EQ(DirectDraw::BlurRect(0, 0, 8, 8), 0);
  EXPECT_EQ(DirectDraw::RiseBlur(0, 0, 8, 8), 0);
  BackSurface->GiveBackDc();
  EXPECT_EQ(BackCount(0), 640 * 480);
  // The source locked by the failed call was unlocked again.
  EXPECT_EQ(DirectDraw::DrawBright(0, 0, 1.0f, picture, 0, 0, 8, 8), 1);
  EXPECT_EQ(BackAt(7, 7), Code(7, 7));
  platform::display_faults::LoseAllSurfaces();
  EXPECT_EQ(DirectDraw::BlendSub(0, 0, picture, 0, 0, 8, 8), 0);
}

TEST_P(BlendOperations, StillDrawingLocksAreWaitedOut) {
  platform::display_faults::StillDrawingLocks(3);
  EXPECT_EQ(DirectDraw::DrawChannels(0, 0, 1, 1, 1, picture, 0, 0, 8, 8), 1);
  EXPECT_EQ(BackAt(3, 3), Code(3, 3));
}

TEST_P(BlendOperations, TransparentPixelsOfThePictureLeaveTheBack) {
  DirectDraw::ClearWhite();
  PictureTable[picture].surface->Pixels().Row16(1)[2] = 0;
  EXPECT_EQ(DirectDraw::DrawChannels(0, 0, 0, 0, 0, picture, 0, 0, 4, 4), 1);
  EXPECT_EQ(BackAt(2, 1), 0xFFFF);
  EXPECT_EQ(BackAt(1, 1), 0);
  EXPECT_EQ(BackAt(4, 1), 0xFFFF);
}

TEST_P(BlendOperations, RectanglesOutsideTheSurfacesAreCut) {
  DirectDraw::SetClip(-50, -50, 700, 600);  // a clip rectangle larger than the screen
  EXPECT_EQ(DirectDraw::BlendAlpha(-10, 470, 1.0f, picture, 0, 0, 64, 48), 1);
  EXPECT_EQ(BackAt(0, 470), Code(10, 0));
  EXPECT_EQ(BackAt(53, 479), Code(63, 9));
  EXPECT_EQ(DirectDraw::BlendAlpha(600, 0, 1.0f, picture, 600, 0, 700, 48),
            1);  // past the picture's right edge
  EXPECT_EQ(DirectDraw::BlurRect(630, 470, 50, 50), 1);
}

TEST_P(BlendOperations, RiseBlurStartsWithTwoMeansAndACopy) {
  // A white row under a black one: the run's first two pixels are averaged, the third copied.
  for (int x = 0; x < 8; ++x) PictureTable[picture].surface->Pixels().Row16(0)[x] = White();
  DirectDraw::BlendAlpha(0, 1, 1.0f, picture, 0, 0, 8, 1);
  EXPECT_EQ(DirectDraw::RiseBlur(0, 0, 8, 2), 1);
  EXPECT_NE(BackAt(0, 0), White());                // averaged with black
  EXPECT_EQ(BackAt(2, 0), White());                // copied
  EXPECT_EQ(BackAt(5, 1), White());                // the last row stays
  EXPECT_EQ(DirectDraw::RiseBlur(0, 0, 8, 1), 1);  // height 1: nothing moves
  EXPECT_EQ(BackAt(5, 1), White());
}

INSTANTIATE_TEST_SUITE_P(Layouts, BlendOperations,
                         ::testing::Values(platform::kFormat565, platform::kFormat555),
                         [](const auto& info) {
                           return info.param.green_mask == 0x07E0 ? "rgb565" : "rgb555";
                         });

}  // namespace
