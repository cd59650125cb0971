#include <gtest/gtest.h>

#include <string>

#include "draw/directdraw.h"
#include "platform/display/faults.h"
#include "tests/support/display_screen.h"

namespace {

class Pictures : public DisplayScreenTest {
 protected:
  void SetUp() override {
    DisplayScreenTest::SetUp();
    ASSERT_EQ(StartScreen(), 1);
    // 4 x 2: magenta top-left, then red, green, blue, white, black, grey, yellow.
    platform::DecodedBitmap picture{
        4, 2, {0xFF00FF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080, 0xFFFF00}};
    WriteBmp("bmp/small.bmp", picture);
  }
  static uint16_t PixelOf(int32_t n, int x, int y) {
    return PictureTable[n].surface->Pixels().Row16(y)[x];
  }
};

TEST_F(Pictures, LoadsAFileCaseBlindWithTheKeyRule) {
  const int32_t n = DirectDraw::LoadObject("BMP\\SMALL.BMP");
  ASSERT_EQ(n, 2);
  EXPECT_STREQ(PictureTable[n].name, "BMP\\SMALL.BMP");
  EXPECT_EQ(PictureTable[n].surface->Width(), 4);
  EXPECT_EQ(PixelOf(n, 0, 0), 0xF81F);  // magenta in 5-6-5
  EXPECT_EQ(PixelOf(n, 3, 1), 0xFFE0);  // yellow
  uint32_t low, high;
  ASSERT_TRUE(PictureTable[n].surface->GetColorKey(low, high));
  EXPECT_EQ(low, 0u);  // black, the key rule at program load
  EXPECT_EQ(high, 0u);
  EXPECT_EQ(PictureTable[n].key_color, 0u);
}

TEST_F(Pictures, KeyFromTheTopLeftPixelRecordsItsMark) {
  DirectDraw::SetKeyFromPixel();
  const int32_t n = DirectDraw::LoadObject("bmp\\small.bmp");
  uint32_t low, high;
  ASSERT_TRUE(PictureTable[n].surface->GetColorKey(low, high));
  EXPECT_EQ(low, 0xF81Fu);
  EXPECT_EQ(high, 0xF81Fu);
  EXPECT_EQ(PictureTable[n].key_color, 0xFFFFFFFFu);
  // A GDI colour key: blue is 0x00FF0000 as BBGGRR; the picture is untouched.
  DirectDraw::SetObjectKey(n, 0xFF0000);
  ASSERT_TRUE(PictureTable[n].surface->GetColorKey(low, high));
  EXPECT_EQ(low, 0x001Fu);
  EXPECT_EQ(PixelOf(n, 0, 0), 0xF81F);
}

TEST_F(Pictures, NameLengthLimitIsThirtyCharacters) {
  const std::string thirty = "bmp\\" + std::string(22, 'a') + ".bmp";
  ASSERT_EQ(thirty.size(), 30u);
  WriteBmp(thirty.substr(0, 3) + "/" + thirty.substr(4), {1, 1, {0x123456}});
  EXPECT_EQ(DirectDraw::LoadObject(thirty.c_str()), 2);
  EXPECT_EQ(DirectDraw::LoadObject(("x" + thirty).c_str()), 0);
  EXPECT_EQ(DirectDraw::SwapObject(("x" + thirty).c_str(), 2), 0);
  EXPECT_EQ(RecordedBoxTexts(),
            (std::vector<std::string>{
                "DirectDraw::LoadObject : ファイル名またはリソース名が長すぎます",
                "DirectDraw::SwapObject : ファイル名またはリソース名が長すぎます"}));
}

TEST_F(Pictures, TableHoldsTenTwentyTwoObjectsAndReusesReleasedRows) {
  for (int i = 0; i < 1021; ++i) ASSERT_NE(DirectDraw::LoadObject("bmp\\small.bmp"), 0);
  EXPECT_EQ(DirectDraw::CreateObject(), 1023);
  EXPECT_EQ(DirectDraw::LoadObject("bmp\\small.bmp"), 0);
  EXPECT_EQ(DirectDraw::CreateObject(), 0);
  EXPECT_EQ(RecordedBoxTexts(),
            (std::vector<std::string>{"DirectDraw::LoadObject : オブジェクト数が多すぎます",
                                      "DirectDraw::CreateObject : オブジェクト数が多すぎます"}));
  DirectDraw::ReleaseObject(5);
  EXPECT_EQ(PictureTable[5].surface, nullptr);
  EXPECT_EQ(DirectDraw::LoadObject("bmp\\small.bmp"), 5);
}

TEST_F(Pictures, MissingFileFallsBackToAResourceElseShowsTheBox) {
  const int32_t n = DirectDraw::LoadObject("MAIN");  // the program's bitmap resource
  ASSERT_NE(n, 0);
  EXPECT_EQ(PictureTable[n].surface->Width(), 32);
  EXPECT_TRUE(RecordedBoxTexts().empty());

  EXPECT_EQ(DirectDraw::LoadObject("bmp\\none.bmp"), 0);
  EXPECT_EQ(RecordedBoxTexts(),
            std::vector<std::string>{"DirectDraw::LoadObject : BMPファイルを読み込めません"});
  EXPECT_STREQ(PictureTable[n + 1].name, "bmp\\none.bmp");  // the failed row keeps its name
  EXPECT_EQ(PictureTable[n + 1].surface, nullptr);
  EXPECT_EQ(DirectDraw::LoadObject("bmp\\small.bmp"), n + 2);  // and is not handed out again
}

TEST_F(Pictures, SwapReplacesThePictureInPlaceWithANewSize) {
  const int32_t n = DirectDraw::LoadObject("bmp\\small.bmp");
  WriteBmp("bmp/wide.bmp", {8, 1, std::vector<uint32_t>(8, 0xFF0000)});
  EXPECT_EQ(DirectDraw::SwapObject("bmp\\wide.bmp", n), 1);
  EXPECT_EQ(PictureTable[n].surface->Width(), 8);
  EXPECT_EQ(PixelOf(n, 7, 0), 0xF800);
  EXPECT_EQ(DirectDraw::SwapObject("bmp\\gone.bmp", n), 0);
  EXPECT_EQ(PictureTable[n].surface, nullptr);
}

TEST_F(Pictures, RestoreReloadsFilePicturesWithTheirKeysAndClearsCreatedOnes) {
  DirectDraw::SetKeyFromPixel();
  const int32_t loaded = DirectDraw::LoadObject("bmp\\small.bmp");
  DirectDraw::SetKeyColor(0x00FF00);  // green as BBGGRR
  const int32_t created = DirectDraw::CreateObject();
  PictureTable[created].surface->Fill(nullptr, 0x1234);
  DirectDraw::SetKeyColor(0x0000FF);  // the rule now: red

  platform::display_faults::LoseAllSurfaces();
  DirectDraw::Blit(0, 0, loaded, 0, 0, 4, 2);  // the blit finds the loss and restores
  EXPECT_FALSE(PictureTable[loaded].surface->IsLost());
  EXPECT_FALSE(BackSurface->IsLost());
  EXPECT_FALSE(PictureTable[0].surface->IsLost());
  EXPECT_EQ(PixelOf(loaded, 1, 0), 0xF800);  // drawn again from its file
  uint32_t low, high;
  ASSERT_TRUE(PictureTable[loaded].surface->GetColorKey(low, high));
  EXPECT_EQ(low, 0xF81Fu);  // its own key: the top-left pixel again
  EXPECT_EQ(PictureTable[loaded].key_color, 0xFFFFFFFFu);
  EXPECT_EQ(PixelOf(created, 0, 0), 0);  // the owner has to redraw it
  EXPECT_EQ(KeyFromPixel, 0);
  EXPECT_EQ(KeyColor, 0xFFFFFFFFu);  // the last reloaded row's key colour
}

TEST_F(Pictures, CopyColorKeyLeavesTheRecordedColour) {
  const int32_t a = DirectDraw::LoadObject("bmp\\small.bmp");
  DirectDraw::SetKeyColor(0xFFFFFF);
  const int32_t b = DirectDraw::LoadObject("bmp\\small.bmp");
  DirectDraw::CopyColorKey(a, b);
  uint32_t low, high;
  ASSERT_TRUE(PictureTable[a].surface->GetColorKey(low, high));
  EXPECT_EQ(low, 0xFFFFu);
  EXPECT_EQ(PictureTable[a].key_color, 0u);
}

TEST_F(Pictures, MatchColorWaitsOutAStillDrawingLockAndKeepsThePixel) {
  const int32_t n = DirectDraw::LoadObject("bmp\\small.bmp");
  platform::display_faults::StillDrawingLocks(3);
  EXPECT_EQ(DirectDraw::MatchColor(PictureTable[n].surface, 0x0000FF), 0xF800u);
  EXPECT_EQ(PixelOf(n, 0, 0), 0xF81F);
  EXPECT_EQ(DirectDraw::MatchColor(PictureTable[n].surface, 0xFFFFFFFF), 0xF81Fu);
}

TEST_F(Pictures, FadeMaskAndScrollPicturesAreKeyedBlack) {
  DirectDraw::SetKeyColor(0xFFFFFF);
  DirectDraw::LoadFadeMask("bmp\\small.bmp");
  EXPECT_EQ(FadeMask, 2);
  EXPECT_EQ(PictureTable[FadeMask].key_color, 0u);
  DirectDraw::LoadScrollPictures("bmp\\small.bmp", "bmp\\small.bmp", 900);
  EXPECT_EQ(ScrollPage, 3);
  EXPECT_EQ(ScrollTile, 4);
  EXPECT_EQ(ScrollHeight, 900);
  DirectDraw::LoadScrollPictures("bmp\\small.bmp", "bmp\\small.bmp", 700);
  EXPECT_EQ(ScrollPage, 3);  // reloaded in place
  EXPECT_EQ(ScrollHeight, 700);
}

}  // namespace
