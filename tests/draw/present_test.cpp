#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/application.h"
#include "app/run_control.h"
#include "app/wndproc.h"
#include "draw/directdraw.h"
#include "platform/display/faults.h"
#include "platform/display/kept_frame.h"
#include "tests/support/display_screen.h"

namespace {

class Presenting : public DisplayScreenTest {
 protected:
  void SetUp() override {
    DisplayScreenTest::SetUp();
    FrameSeconds = 0.0f;
  }
  // A 640 x 480 picture of colours that 5-6-5 holds exactly; each shift gives another one.
  static platform::DecodedBitmap Scene(int shift = 0) {
    platform::DecodedBitmap p{640, 480, {}};
    for (int y = 0; y < 480; ++y)
      for (int col = 0; col < 640; ++col) {
        const int x = (col + shift) % 640;
        const uint32_t r = (x * 31 / 639) << 3 | (x * 31 / 639) >> 2;
        const uint32_t g = (y * 63 / 479) << 2 | (y * 63 / 479) >> 4;
        const uint32_t b = ((x + y) % 32) << 3 | ((x + y) % 32) >> 2;
        p.pixels.push_back(r << 16 | g << 8 | b | (x == 0 && y == 0 ? 0x080000 : 0));
      }
    return p;
  }
};

// A full-screen window that the window manager placed away from the desktop's
// corner (a second monitor) still shows the whole frame.
TEST_F(Presenting, LoadedPictureReachesThePresentedFramePixelForPixel) {
  struct Case {
    int32_t full_screen;
    int32_t x, y;  // the client origin on the desktop
  };
  const Case cases[] = {{1, 0, 0}, {1, 40, 0}, {1, 1920, 300}, {0, 200, 100}};
  for (int i = 0; i < 4; ++i) {
    const Case c = cases[i];
    const platform::DecodedBitmap scene = Scene(i * 100);  // unlike the frame shown before
    SCOPED_TRACE(testing::Message()
                 << "full screen " << c.full_screen << " at " << c.x << ", " << c.y);
    FullScreen = c.full_screen;
    ASSERT_EQ(StartScreen(), 1);
    ClientOrigin = {c.x, c.y};
    const int32_t n = DirectDraw::LoadObject(WriteBmp("bmp/scene.bmp", scene).c_str());
    ASSERT_NE(n, 0);
    DirectDraw::Clear();
    DirectDraw::Blit(0, 0, n, 0, 0, 640, 480);
    DirectDraw::Present();
    platform::DecodedBitmap shown;
    ASSERT_TRUE(platform::CapturePresentedFrame(shown));
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 480);
    EXPECT_EQ(shown.pixels, scene.pixels);
    StopScreen();
  }
}

TEST_F(Presenting, AddOnDriverFlipsAndRestoresALostChain) {
  platform::display_faults::AddSecondaryDriver();
  ASSERT_EQ(StartScreen(), 1);
  DirectDraw::ClearWhite();
  platform::display_faults::LoseAllSurfaces();
  DirectDraw::Present();  // the flip finds the loss, restores and flips
  EXPECT_FALSE(FrontSurface->IsLost());
  DirectDraw::ClearWhite();
  DirectDraw::Present();
  platform::DecodedBitmap shown;
  ASSERT_TRUE(platform::CapturePresentedFrame(shown));
  EXPECT_EQ(shown.pixels[12345], 0xFFFFFFu);
}

TEST_F(Presenting, FlipGivesUpWhileTheDisplayIsAway) {
  platform::display_faults::AddSecondaryDriver();
  ASSERT_EQ(StartScreen(), 1);
  platform::display_faults::TakeDisplayAway(true);
  DirectDraw::Present();  // returns: the retry is bounded
  EXPECT_TRUE(FrontSurface->IsLost());
}

TEST_F(Presenting, FadeOutShowsTilesZeroToNineThenEnds) {
  ASSERT_EQ(StartScreen(), 1);
  // A mask of ten tiles, tile k filled with the value k + 1.
  const int32_t mask = DirectDraw::CreateObject();
  for (int k = 0; k < 10; ++k) {
    const platform::Rect tile{k * 64, 0, k * 64 + 64, 48};
    PictureTable[mask].surface->Fill(&tile, uint32_t(k + 1));
  }
  FadeMask = mask;
  DirectDraw::StartFadeOut();
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(FadeLevel, k + 1);
    DirectDraw::Present();
    EXPECT_EQ(BackAt(0, 0), k + 1);
    EXPECT_EQ(BackAt(639, 479), k + 1);
  }
  EXPECT_EQ(FadeLevel, 0);
  EXPECT_EQ(FadeStep, 0);
  DirectDraw::StartFadeIn();
  DirectDraw::Present();
  EXPECT_EQ(BackAt(0, 0), 10);
}

TEST_F(Presenting, ScrollViewerStaysInsideItsPage) {
  ASSERT_EQ(StartScreen(), 1);
  DirectDraw::ToggleScroll();
  EXPECT_EQ(ScrollOn, 0);  // no page loaded
  WriteBmp("bmp/page.bmp", {640, 600, std::vector<uint32_t>(640 * 600, 0xFFFFFF)});
  WriteBmp("bmp/tile.bmp", {64, 48, std::vector<uint32_t>(64 * 48, 0x0000FF)});
  DirectDraw::LoadScrollPictures("bmp\\page.bmp", "bmp\\tile.bmp", 600);
  DirectDraw::ToggleScroll();
  ASSERT_EQ(ScrollOn, 1);
  FrameSeconds = 1.0f;
  ScrollKey = 0x28;  // down: 100 pixels a second
  DirectDraw::Present();
  EXPECT_FLOAT_EQ(ScrollPosition, 100.0f);
  DirectDraw::Present();
  EXPECT_FLOAT_EQ(ScrollPosition, 120.0f);  // the page's height less the clip's
  ScrollKey = 0x25;                         // left: 300 up
  DirectDraw::Present();
  EXPECT_FLOAT_EQ(ScrollPosition, 0.0f);
  EXPECT_EQ(BackAt(320, 240), 0xFFFF);  // the page fills the clip rectangle
  DirectDraw::ToggleScroll();
  EXPECT_EQ(ScrollOn, 0);
}

TEST_F(Presenting, InvertRectFlipsEveryBitOfItsPixels) {
  ASSERT_EQ(StartScreen(), 1);
  DirectDraw::Clear();
  DirectDraw::InvertRect(10, 10, 20, 12);
  EXPECT_EQ(BackAt(10, 10), 0xFFFF);
  EXPECT_EQ(BackAt(19, 11), 0xFFFF);
  EXPECT_EQ(BackAt(20, 11), 0);
  EXPECT_EQ(BackAt(10, 12), 0);
}

TEST_F(Presenting, ScreenshotWritesThePresentedFrame) {
  ASSERT_EQ(StartScreen(), 1);
  const platform::DecodedBitmap scene = Scene();
  const int32_t n = DirectDraw::LoadObject(WriteBmp("bmp/scene.bmp", scene).c_str());
  const std::string path = folder + "/shot.bmp";
  RunSettings settings;
  settings.screenshots = {{2, path}};
  SetRunSettings(settings);
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(RunControlStep());
    DirectDraw::Clear();
    if (frame == 1) DirectDraw::Blit(0, 0, n, 0, 0, 640, 480);
    DirectDraw::Present();
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  platform::DecodedBitmap written;
  ASSERT_TRUE(platform::DecodeBmp(bytes.data(), bytes.size(), written));
  EXPECT_EQ(written.pixels, scene.pixels);  // frame 2, not the cleared frame 3
}

}  // namespace
