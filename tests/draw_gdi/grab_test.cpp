#include <gtest/gtest.h>

#include "app/directsystem.h"
#include "draw/directdraw.h"
#include "platform/display/faults.h"
#include "platform/gdi/font.h"
#include "tests/support/display_screen.h"

namespace {

class GrabScreenTest : public DisplayScreenTest {
 protected:
  void SetUp() override {
    DisplayScreenTest::SetUp();
    ASSERT_EQ(StartScreen(), 1);
  }
  static uint16_t PictureAt(int32_t n, int x, int y) {
    return PictureTable[n].surface->Pixels().Row16(y)[x];
  }
};

TEST_F(GrabScreenTest, CopiesTheRectangleToThePictureTopLeftWithoutKey) {
  const int32_t source = CodedPicture(64, 64);
  DirectDraw::Blit(0, 0, source, 0, 0, 64, 64);
  DirectDraw::SetPixel(20, 15, 0x000000);  // black: the key, copied all the same
  const int32_t picture = DirectDraw::CreateObject();
  PictureTable[picture].surface->Fill(nullptr, 0x1234);
  DirectDraw::GrabScreen(picture, 10, 5, 30, 25);
  EXPECT_EQ(PictureAt(picture, 0, 0), BackAt(10, 5));
  EXPECT_EQ(PictureAt(picture, 19, 19), BackAt(29, 24));
  EXPECT_EQ(PictureAt(picture, 10, 10), 0);
  EXPECT_EQ(PictureAt(picture, 20, 0), 0x1234);  // nothing beyond the rectangle
  EXPECT_EQ(PictureAt(picture, 0, 20), 0x1234);
}

TEST_F(GrabScreenTest, RefusedRectanglesAndBadObjectsChangeNothing) {
  const int32_t picture = DirectDraw::CreateObject();
  PictureTable[picture].surface->Fill(nullptr, 0x1234);
  DirectDraw::GrabScreen(picture, 600, 400, 700, 480);  // leaves the Back surface
  DirectDraw::GrabScreen(5000, 0, 0, 10, 10);
  DirectDraw::GrabScreen(-1, 0, 0, 10, 10);
  DirectDraw::GrabScreen(900, 0, 0, 10, 10);  // a free row
  EXPECT_EQ(PictureAt(picture, 0, 0), 0x1234);
  EXPECT_TRUE(RecordedBoxTexts().empty());
}

TEST_F(GrabScreenTest, LostSurfacesAreRestoredButTheCopyIsNotRetried) {
  const int32_t picture = DirectDraw::CreateObject();
  platform::display_faults::LoseAllSurfaces();
  DirectDraw::GrabScreen(picture, 0, 0, 10, 10);
  EXPECT_FALSE(PictureTable[picture].surface->IsLost());
  EXPECT_FALSE(BackSurface->IsLost());
}

TEST_F(GrabScreenTest, StartUpBeginsAndQuitEndsTheTextLayer) {
  ASSERT_NE(TextFont, nullptr);
  EXPECT_STREQ(TextFont->face_name, "");
  DirectDraw::PrintLarge(0, 0, "A");
  EXPECT_EQ(BackAt(0, 0), 0);
  DirectSystem::Quit();
  EXPECT_EQ(TextFont, nullptr);
}

}  // namespace
