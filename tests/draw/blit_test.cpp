#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/application.h"
#include "draw/directdraw.h"
#include "tests/support/display_screen.h"

namespace {

class Blits : public DisplayScreenTest {
 protected:
  void SetUp() override {
    DisplayScreenTest::SetUp();
    ASSERT_EQ(StartScreen(), 1);
    picture = CodedPicture(64, 48);
    FrameSeconds = 0.0f;
  }
  // The column of the picture's line `line` found on Back row `row` (its
  // leftmost pixel), or -1 when the line is not there.
  int LineAt(int row, int line) {
    for (int x = 0; x < 640; ++x)
      if (BackAt(x, row) == Code(0, line)) return x;
    return -1;
  }
  int32_t picture = 0;
};

TEST_F(Blits, PictureAtMinusTenIsCutAtTheTopLeft) {
  DirectDraw::Blit(-10, -10, picture, 0, 0, 64, 48);
  EXPECT_EQ(BackAt(0, 0), Code(10, 10));
  EXPECT_EQ(BackAt(53, 37), Code(63, 47));
  EXPECT_EQ(BackAt(54, 0), 0);
  EXPECT_EQ(BackAt(0, 38), 0);
}

TEST_F(Blits, PictureEndingAtClipRightIsDrawnWholeOnePastIsCut) {
  DirectDraw::SetClip(0, 0, 320, 480);
  DirectDraw::Blit(256, 0, picture, 0, 0, 64, 48);
  EXPECT_EQ(BackAt(256, 0), Code(0, 0));
  EXPECT_EQ(BackAt(319, 47), Code(63, 47));
  DirectDraw::Clear();
  DirectDraw::Blit(257, 0, picture, 0, 0, 64, 48);
  EXPECT_EQ(BackAt(319, 0), Code(62, 0));
  EXPECT_EQ(BackAt(320, 0), 0);
  DirectDraw::Clear();
  DirectDraw::Blit(330, 0, picture, 0, 0, 64, 48);
  EXPECT_EQ(BackCount(0), 640 * 480);
}

TEST_F(Blits, CollapsedClipDrawsNothingButClearStillClearsAll) {
  DirectDraw::ClearWhite();
  EXPECT_EQ(BackAt(639, 479), 0xFFFF);
  DirectDraw::SetClip(100, 0, 100, 480);
  DirectDraw::ClearRect(0, 0, 640, 480);
  DirectDraw::Blit(80, 0, picture, 0, 0, 64, 48);
  DirectDraw::BlitWave(80, 0, 5, 1, 0.0f, picture, 0, 0, 64, 48, 0);
  EXPECT_EQ(BackCount(0), 640 * 480);
}

TEST_F(Blits, KeyedBlitLetsBlackThroughOpaqueDoesNot) {
  PictureTable[picture].surface->Pixels().Row16(0)[0] = 0;
  DirectDraw::ClearWhite();
  DirectDraw::Blit(0, 0, picture, 0, 0, 2, 1);
  EXPECT_EQ(BackAt(0, 0), 0xFFFF);
  EXPECT_EQ(BackAt(1, 0), Code(1, 0));
  DirectDraw::BlitOpaque(0, 0, picture, 0, 0, 2, 1);
  EXPECT_EQ(BackAt(0, 0), 0);
}

TEST_F(Blits, ThreeDSurfaceLaysOverThePictureWithBlackKeyedOut) {
  DirectDraw::Blit(0, 0, picture, 0, 0, 64, 48);
  DirectDraw::Clear3D();
  Surface3D->Pixels().Row16(5)[5] = 0x1234;
  DirectDraw::Blit3D(0, 0, 0, 0, 640, 480);
  EXPECT_EQ(BackAt(5, 5), 0x1234);
  EXPECT_EQ(BackAt(6, 5), Code(6, 5));
  DirectDraw::Blit3DOpaque(0, 0, 0, 0, 640, 480);
  EXPECT_EQ(BackAt(6, 5), 0);
}

TEST_F(Blits, SkipLinesWithStepTwoDrawsEveryOtherLineFromThird) {
  DirectDraw::BlitSkipLines(0, 0, 2, picture, 0, 0, 64, 10);
  for (int y = 0; y < 10; ++y)
    EXPECT_EQ(BackAt(0, y), (y % 2 == 0 && y > 0) ? Code(0, y) : 0) << "row " << y;
  DirectDraw::Clear();
  DirectDraw::BlitSkipLines(0, 0, 0, picture, 0, 0, 64, 10);
  EXPECT_EQ(BackCount(0), 640 * 480);
}

TEST_F(Blits, SkipLinesWithNegativeStepSkipsRandomGapsBelowTheLimit) {
  std::srand(7);
  DirectDraw::BlitSkipLines(0, 0, -3, picture, 0, 0, 64, 48);
  int last = 0, drawn = 0;
  for (int y = 1; y < 48; ++y) {
    if (BackAt(0, y) != Code(0, y)) continue;
    EXPECT_LE(y - last, 3);
    last = y;
    ++drawn;
  }
  EXPECT_GE(drawn, 48 / 3 - 1);
  EXPECT_EQ(BackAt(0, 0), 0);  // the first line is never drawn
}

TEST_F(Blits, JitterWithAmountZeroIsThePlainBlitOtherwiseLinesStayNear) {
  DirectDraw::BlitJitter(100, 100, 0, picture, 0, 0, 64, 48);
  EXPECT_EQ(BackAt(100, 100), Code(0, 0));
  EXPECT_EQ(BackAt(163, 147), Code(63, 47));
  DirectDraw::Clear();
  DirectDraw::BlitJitter(100, 100, 3, picture, 0, 0, 64, 48);
  for (int line = 0; line < 48; ++line) {
    const int x = LineAt(100 + line, line);
    EXPECT_GE(x, 97);
    EXPECT_LE(x, 102);
  }
}

TEST_F(Blits, WaveShiftsEachLineByTheCosineOfItsAngle) {
  DirectDraw::BlitWave(100, 0, 10, 2, 0.0f, picture, 0, 0, 64, 48, 0);
  for (int line = 0; line < 48; ++line) {
    const int offset =
        static_cast<int>(std::cos((line / 2) * 3.141592653589793 * 2.0 / 360.0) * 10);
    EXPECT_EQ(LineAt(line, line), 100 + offset) << "line " << line;
  }
  DirectDraw::Clear();
  DirectDraw::BlitWave(100, 0, 10, 1000, 0.0f, picture, 0, 0, 64, 4, 1);  // alternating lean
  EXPECT_EQ(LineAt(0, 0), 110);
  EXPECT_EQ(LineAt(1, 1), 90);
  EXPECT_EQ(LineAt(2, 2), 110);
}

TEST_F(Blits, WavePhaseAdvancesWithTheFrameTime) {
  FrameSeconds = 1.0f;
  DirectDraw::BlitWave(100, 0, 10, 1, 90.0f, picture, 0, 0, 64, 1, 0);  // phase 0 -> 90
  DirectDraw::Clear();
  DirectDraw::BlitWave(100, 0, 10, 1, 0.0f, picture, 0, 0, 64, 1, 0);
  EXPECT_EQ(LineAt(0, 0), 100);  // cos 90 = 0 (truncated)
}

TEST_F(Blits, BlocksRepeatTheirFirstLineAndTheLastBlockRunsPastTheEnd) {
  DirectDraw::BlitBlocks(0, 0, 4, picture, 0, 0, 64, 10);
  const int expected[] = {0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8};
  for (int y = 0; y < 12; ++y) EXPECT_EQ(BackAt(0, y), Code(0, expected[y])) << "row " << y;
  EXPECT_EQ(BackAt(0, 12), 0);
}

TEST_F(Blits, StretchDoublesThroughTheDisplayOrThroughTheBuffer) {
  for (int32_t can_stretch : {1, 0}) {
    CanStretch = can_stretch;
    DirectDraw::Clear();
    DirectDraw::BlitStretch(10, 10, picture, 0, 0, 4, 4, 8, 8);
    EXPECT_EQ(BackAt(10, 10), Code(0, 0));
    EXPECT_EQ(BackAt(11, 11), Code(0, 0));
    EXPECT_EQ(BackAt(17, 17), Code(3, 3));
    EXPECT_EQ(BackAt(18, 18), 0);
  }
}

TEST_F(Blits, MirrorModesFlipThroughTheBufferAndModeFourShowsTheBuffer) {
  DirectDraw::BlitMirror(0, 0, 1, picture, 0, 0, 4, 2);
  EXPECT_EQ(BackAt(0, 0), Code(3, 0));
  EXPECT_EQ(BackAt(3, 1), Code(0, 1));
  DirectDraw::BlitMirror(0, 0, 2, picture, 0, 0, 4, 2);
  EXPECT_EQ(BackAt(0, 0), Code(0, 1));
  DirectDraw::BlitMirror(0, 0, 3, picture, 0, 0, 4, 2);
  EXPECT_EQ(BackAt(0, 0), Code(3, 1));
  EXPECT_EQ(BackAt(3, 1), Code(0, 0));
  PictureTable[0].surface->Fill(nullptr, 0x5555);
  DirectDraw::BlitMirror(0, 0, 4, picture, 0, 0, 4, 2);
  EXPECT_EQ(BackAt(0, 0), 0x5555);
}

TEST_F(Blits, TilesCoverTheScreenAndDriftWithinOneTile) {
  DirectDraw::BlitTiles(0.0f, 0.0f, picture, 0, 0, 64, 48);
  EXPECT_EQ(BackAt(0, 0), Code(0, 0));
  EXPECT_EQ(BackAt(639, 479), Code(63, 47));
  FrameSeconds = 0.25f;
  DirectDraw::BlitTiles(-40.0f, 0.0f, picture, 0, 0, 64, 48);  // drifts 10 pixels left
  FrameSeconds = 0.0f;
  DirectDraw::BlitTiles(0.0f, 0.0f, picture, 0, 0, 64, 48);
  EXPECT_EQ(BackAt(0, 0), Code(10, 0));
}

TEST_F(Blits, WaveRollWrapsTheLinesAroundThePicture) {
  FrameSeconds = 1.0f;
  DirectDraw::BlitWaveRoll(0, 0, 0, 1, 0.0f, -5.0f, picture, 0, 0, 64, 10);  // roll 0 -> 5
  DirectDraw::Clear();
  DirectDraw::BlitWaveRoll(0, 0, 0, 1, 0.0f, 0.0f, picture, 0, 0, 64, 10);
  EXPECT_EQ(BackAt(0, 0), Code(0, 5));
  EXPECT_EQ(BackAt(0, 4), Code(0, 9));
  EXPECT_EQ(BackAt(0, 5), Code(0, 0));
}

TEST_F(Blits, WaveTilesFillTheirRowsAcrossTheScreen) {
  DirectDraw::BlitWaveTiles(100, 110, 0, 1, 0.0f, 0.0f, picture, 0, 0, 64, 4);
  EXPECT_EQ(BackAt(0, 100), Code(0, 0));
  EXPECT_EQ(BackAt(639, 105), Code(639 % 64, 1));
  EXPECT_EQ(BackAt(0, 99), 0);
  EXPECT_EQ(BackAt(0, 110), 0);
}

TEST_F(Blits, DrumWrapsTheLinesAroundItsTurnWithoutTheKey) {
  PictureTable[picture].surface->Pixels().Row16(0)[0] = 0;
  DirectDraw::ClearWhite();
  FrameSeconds = 1.0f;
  // Phase 0: line 0 covers the drum, then the rising half of the turn (lines 5..8) over it.
  DirectDraw::BlitDrum(0, 0, 1, 4.0f, picture, 0, 0, 64, 9);
  const int first[] = {0, 5, 6, 6, 7, 7, 7, 8, 8};  // cos 270 degrees is just below 0
  for (int y = 0; y <= 8; ++y) EXPECT_EQ(BackAt(1, y), Code(1, first[y])) << "row " << y;
  EXPECT_EQ(BackAt(0, 0), 0);  // the black pixel is copied: no key
  EXPECT_EQ(BackAt(1, 9), 0xFFFF);

  // Phase 4 of 8: the front half of the turn shows lines 0..4, spread by the cosine.
  DirectDraw::ClearWhite();
  FrameSeconds = 0.0f;
  DirectDraw::BlitDrum(0, 0, 1, 0.0f, picture, 0, 0, 64, 9);
  const int expected[] = {0, 1, 2, 2, 3, 3, 3, 4, 4};
  for (int y = 0; y <= 8; ++y) EXPECT_EQ(BackAt(1, y), Code(1, expected[y])) << "row " << y;
}

TEST_F(Blits, ZeroDivisorsAndEmptyTilesDrawNothing) {
  DirectDraw::BlitWave(0, 0, 5, 0, 1.0f, picture, 0, 0, 64, 48, 0);
  DirectDraw::BlitWaveRoll(0, 0, 5, 0, 1.0f, 1.0f, picture, 0, 0, 64, 48);
  DirectDraw::BlitWaveTiles(0, 10, 5, 1, 1.0f, 1.0f, picture, 0, 0, 0, 48);
  DirectDraw::BlitTiles(1.0f, 1.0f, picture, 0, 0, 64, 0);
  DirectDraw::BlitBlocks(0, 0, 0, picture, 0, 0, 64, 48);
  DirectDraw::BlitDrum(0, 0, 0, 1.0f, picture, 0, 0, 64, 1);
  EXPECT_EQ(BackCount(0), 640 * 480);
}

}  // namespace
