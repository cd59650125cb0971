// The main loop's display steps: wipes abandoned on a state change, the
// game-freezing fade-out, and input read as up during fades and the viewer.
#include <gtest/gtest.h>

#include <vector>

#include "app/application.h"
#include "app/directsystem.h"
#include "app/states.h"
#include "app/wndproc.h"
#include "draw/directdraw.h"
#include "platform/os/input.h"
#include "tests/support/headless_app.h"

namespace {

struct Visit {
  int32_t state;
  WipeEdges clip;
  int32_t wipe_state;
};
std::vector<Visit> visits;

void Record() {
  visits.push_back({GameState, {ClipLeft, ClipTop, ClipRight, ClipBottom}, WipeState});
}

void SwitchTo(int32_t state) {
  GameState = state;
  PrevGameState = 0;
}

class DisplayFrames : public HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    visits.clear();
    StartApplication();
    ASSERT_NE(DirectDrawObject, nullptr);
    StateFunctions[2] = Record;
    StateFunctions[3] = Record;
  }
};

TEST_F(DisplayFrames, StateChangeAbandonsARunningWipeBeforeTheNewStatesFirstFrame) {
  StateFunctions[1] = [] {
    Record();
    if (visits.size() == 1) DirectDraw::StartWipe(0, 7, 10.0f, 0);
    DirectDraw::StepWipe();
    if (visits.size() == 3) SwitchTo(2);
  };
  SwitchTo(1);
  RunFrames(5);
  ASSERT_GE(visits.size(), 4u);
  EXPECT_EQ(visits[2].state, 1);
  EXPECT_EQ(visits[2].wipe_state, 1);
  EXPECT_LT(visits[2].clip.right - visits[2].clip.left, 640);  // still opening
  EXPECT_EQ(visits[3].state, 2);
  EXPECT_EQ(visits[3].wipe_state, 0);
  EXPECT_EQ(visits[3].clip.left, 0);
  EXPECT_EQ(visits[3].clip.top, 0);
  EXPECT_EQ(visits[3].clip.right, 640);
  EXPECT_EQ(visits[3].clip.bottom, 480);
}

TEST_F(DisplayFrames, ClosedWipeIsNotAbandonedByAStateChange) {
  StateFunctions[1] = [] {
    DirectDraw::CloseWipe();
    SwitchTo(2);
  };
  SwitchTo(1);
  RunFrames(2);
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits[0].wipe_state, -1);
  EXPECT_EQ(visits[0].clip.right, visits[0].clip.left);
}

TEST_F(DisplayFrames, FadeOutFreezesTheGameForTenFramesThenSwitchesToPendingState) {
  StateFunctions[2] = [] {
    Record();
    if (visits.size() == 1) {
      PendingState = 3;
      DirectDraw::StartFadeOut();
    }
  };
  SwitchTo(2);
  RunFrames(1);   // the state starts the fade
  RunFrames(10);  // ten presents, no state function
  EXPECT_EQ(visits.size(), 1u);
  EXPECT_EQ(FadeLevel, 0);
  EXPECT_EQ(GameState, 3);
  RunFrames(1);
  ASSERT_EQ(visits.size(), 2u);
  EXPECT_EQ(visits[1].state, 3);
}

TEST_F(DisplayFrames, KeysReadAsUpDuringAFadeAndWhileTheViewerIsShown) {
  os::InjectKey(0x25, true);
  ServeMessages();
  int32_t state = 0;
  DirectSystem::PollKey(0x25, &state);
  EXPECT_EQ(state, 1);
  DirectDraw::StartFadeIn();
  DirectSystem::PollKey(0x25, &state);
  EXPECT_EQ(state, 0);
  FadeLevel = 0;
  ScrollOn = 1;
  DirectSystem::PollKey(0x25, &state);
  EXPECT_EQ(state, 0);
  os::InjectKey(0x28, true);
  ServeMessages();
  EXPECT_EQ(ScrollKey, 0x28);  // the viewer takes the key press
  EXPECT_EQ(LastKey, 0x25);
}

TEST_F(DisplayFrames, QuitReleasesTheDisplay) {
  DirectSystem::Quit();
  EXPECT_EQ(DirectDrawObject, nullptr);
  EXPECT_EQ(PictureTable[0].surface, nullptr);
}

}  // namespace
