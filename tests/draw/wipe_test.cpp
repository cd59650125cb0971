#include <gtest/gtest.h>

#include <set>

#include "app/application.h"
#include "draw/directdraw.h"
#include "tests/support/display_screen.h"

namespace {

class Wipes : public DisplayScreenTest {
 protected:
  void SetUp() override {
    DisplayScreenTest::SetUp();
    ASSERT_EQ(StartScreen(), 1);
    FrameSeconds = 0.0f;
  }
  static bool ClipIs(int32_t l, int32_t t, int32_t r, int32_t b) {
    return ClipLeft == l && ClipTop == t && ClipRight == r && ClipBottom == b;
  }
  // Steps until the wipe stops; the number of steps, or -1 past the limit.
  static int StepsToEnd(int limit = 2000) {
    for (int steps = 1; steps <= limit; ++steps) {
      EXPECT_EQ(DirectDraw::StepWipe(), 1);
      if (WipeState <= 0) return steps;
    }
    return -1;
  }
};

class EveryPattern : public Wipes, public testing::WithParamInterface<int> {};

TEST_P(EveryPattern, OpensToTheFullRectangleAndClosesToNothing) {
  const int pattern = GetParam();
  FrameSeconds = 0.1f;  // 7 pixels a step at 60 pixels per second
  ASSERT_EQ(DirectDraw::StartWipe(0, pattern, 60.0f, 40), 1);
  EXPECT_EQ(WipeState, 1);
  EXPECT_TRUE(ClipRight <= ClipLeft || ClipBottom <= ClipTop) << "starts collapsed";
  EXPECT_GT(StepsToEnd(), 1);
  EXPECT_EQ(WipeState, 0);
  EXPECT_EQ(WipeOpened, 1);
  EXPECT_TRUE(ClipIs(0, 0, 640, 480));

  ASSERT_EQ(DirectDraw::StartWipe(1, pattern, 60.0f, 40), 1);
  EXPECT_TRUE(ClipIs(0, 0, 640, 480)) << "a closing wipe starts whole";
  EXPECT_GT(StepsToEnd(), 1);
  EXPECT_EQ(WipeState, -1);
  EXPECT_EQ(WipeClosed, 1);
  EXPECT_EQ(WipeOpened, 0);
  EXPECT_TRUE(ClipRight <= ClipLeft || ClipBottom <= ClipTop);
  EXPECT_EQ(DirectDraw::StepWipe(), 0);
}

INSTANTIATE_TEST_SUITE_P(Patterns, EveryPattern, testing::Range(1, 10));

TEST_F(Wipes, PatternTwoAtSpeedZeroOpensOneRowAFrame) {
  DirectDraw::StartWipe(0, 2, 0.0f, 0);
  EXPECT_TRUE(ClipIs(0, 0, 640, 0));
  DirectDraw::StepWipe();
  EXPECT_EQ(ClipBottom, 1);
  EXPECT_EQ(StepsToEnd(), 479);
  EXPECT_TRUE(ClipIs(0, 0, 640, 480));
}

TEST_F(Wipes, AStepLargerThanTheScreenCompletesAtOnce) {
  FrameSeconds = 1.0f;
  DirectDraw::StartWipe(0, 1, 5000.0f, 0);
  EXPECT_EQ(ClipTop, 480);
  DirectDraw::StepWipe();
  EXPECT_EQ(WipeState, 0);
  EXPECT_EQ(ClipTop, 0);
}

TEST_F(Wipes, BandPatternsOpenTheBandFirst) {
  FrameSeconds = 0.0f;
  DirectDraw::StartWipe(0, 8, 0.0f, 40);
  EXPECT_TRUE(ClipIs(300, 240, 340, 240));
  DirectDraw::StepWipe();
  EXPECT_TRUE(ClipIs(300, 239, 340, 241));  // the band grows first, then the sides
  DirectDraw::StartWipe(1, 9, 0.0f, 40);    // refused: the first still runs
  EXPECT_EQ(WipePattern, 8);
}

TEST_F(Wipes, StartDuringAWipeIsRefusedAndAClosedWipeReopensFromTheSavedRectangle) {
  DirectDraw::SetClip(10, 20, 630, 470);
  DirectDraw::StartWipe(1, 6, 100000.0f, 0);
  EXPECT_EQ(DirectDraw::StartWipe(0, 1, 1.0f, 0), 0);
  EXPECT_EQ(WipeState, 2);
  FrameSeconds = 1.0f;
  DirectDraw::StepWipe();
  EXPECT_EQ(WipeState, -1);
  ASSERT_EQ(DirectDraw::StartWipe(0, 3, 100000.0f, 0), 1);
  EXPECT_EQ(WipeFull.left, 10);
  EXPECT_EQ(WipeFull.bottom, 470);
  EXPECT_TRUE(ClipIs(630, 20, 630, 470));
  DirectDraw::StepWipe();
  EXPECT_TRUE(ClipIs(10, 20, 630, 470));
}

TEST_F(Wipes, PatternZeroPicksEveryPatternButNeverZero) {
  std::set<int32_t> seen;
  for (int i = 0; i < 300; ++i) {
    DirectDraw::CloseWipe();
    DirectDraw::StartWipe(1, 0, 1.0f, 0);
    seen.insert(WipePattern);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(Wipes, CloseWipeCollapsesAtOnceAndLeavesWipeClosed) {
  DirectDraw::SetClip(5, 6, 100, 200);
  DirectDraw::CloseWipe();
  EXPECT_TRUE(ClipIs(5, 6, 5, 6));
  EXPECT_EQ(WipeState, -1);
  EXPECT_EQ(WipeClosed, 0);
  EXPECT_EQ(WipeFull.right, 100);
}

}  // namespace
