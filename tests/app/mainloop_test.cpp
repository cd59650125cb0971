// The frame clock, the state bookkeeping of each frame and the whole loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "app/directsystem.h"
#include "app/run_control.h"
#include "app/states.h"
#include "app/wndproc.h"
#include "platform/os/clock.h"
#include "platform/os/input.h"
#include "platform/os/system.h"
#include "platform/os/window.h"
#include "tests/support/headless_app.h"

namespace {

struct Seen {
  int32_t state;
  int32_t changed;
};
std::vector<Seen> seen;
int switch_after = 0;  // the state function switches state on its n-th call
int32_t switch_to = 0;

void RecordingState() {
  seen.push_back({GameState, StateChanged});
  if (--switch_after == 0) {
    GameState = switch_to;
    PrevGameState = 0;
  }
}

class MainLoopTest : public HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    for (StateFunction& f : StateFunctions) f = RecordingState;
    seen.clear();
  }
};

TEST_F(MainLoopTest, StateChangedIsSetInExactlyTheFirstFrameOfANewState) {
  StartApplication();
  switch_after = 1;  // loading switches to the title at the end of its only frame
  switch_to = 1;
  RunFrames(1);
  switch_after = 3;  // the title switches to play on its third frame
  switch_to = 3;
  RunFrames(5);
  std::vector<std::pair<int32_t, int32_t>> got;
  for (const Seen& s : seen) got.push_back({s.state, s.changed});
  std::vector<std::pair<int32_t, int32_t>> want = {{0, 0}, {1, 1}, {1, 0}, {1, 0}, {3, 1}, {3, 0}};
  EXPECT_EQ(got, want);
}

TEST_F(MainLoopTest, StateOutsideTheTableRunsBookkeepingOnly) {
  StartApplication();
  GameState = 7;
  PrevGameState = 0;
  RunFrames(2);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(PrevGameState, 7);
  EXPECT_EQ(StateChanged, 0);
}

TEST_F(MainLoopTest, FrameClockMeasuresAcrossTheTickCountWrap) {
  os::SetTickCount(0xFFFFFFF0u);
  ResetFrameClock();
  os::SetTickCount(0x10u);
  UpdateFrameClock();
  EXPECT_FLOAT_EQ(FrameSeconds, 0.032f);
  EXPECT_EQ(FrameStart, 0x10u);
  UpdateFrameClock();  // a second frame within the same tick
  EXPECT_FLOAT_EQ(FrameSeconds, 0.0f);
}

TEST_F(MainLoopTest, LongStallIsNotClamped) {
  ResetFrameClock();
  os::AdvanceTickCount(4500);
  UpdateFrameClock();
  EXPECT_FLOAT_EQ(FrameSeconds, 4.5f);
}

TEST_F(MainLoopTest, TimeSpentInactiveDoesNotCountAsFrameTime) {
  StartApplication();
  RunFrames(1);
  os::InjectActivation(false);
  ServeMessages();
  EXPECT_EQ(AppActive, 0);
  os::AdvanceTickCount(60000);
  os::InjectActivation(true);
  ServeMessages();
  EXPECT_EQ(AppActive, 1);
  RunFrames(1, 20);
  EXPECT_FLOAT_EQ(FrameSeconds, 0.020f);
}

// The first "on" phase lasts a second from the start of the loop, whatever
// the clock read when the program was loaded (a real clock reads far more).
TEST_F(MainLoopTest, BlinkAlternatesOnForASecondOffForAFifth) {
  static std::vector<int32_t> phases;
  phases.clear();
  BlinkOn = 1;  // as the program starts
  os::SetTickCount(5000000);
  RunSettings settings;
  settings.frame_limit = 13;  // 100 ms frames across 1.3 s
  settings.frame_ms = 100;
  SetRunSettings(settings);
  StateFunctions[0] = [] { phases.push_back(BlinkOn); };  // as the frame before it left it
  EXPECT_EQ(WinMain(os::ProgramInstance(), nullptr, "", 1), 0);
  phases.push_back(BlinkOn);
  std::vector<int32_t> want = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1};
  EXPECT_EQ(phases, want);
}

TEST_F(MainLoopTest, PointerMovementIsPerFrameAndClicksLastOneFrame) {
  StartApplication();
  os::InjectMouseMove(100, 50);
  os::InjectMouseButton(os::MouseButton::Left, true);
  ServeMessages();
  EXPECT_EQ(Pointer.left_clicked, 1);
  RunFrames(1);
  EXPECT_EQ(Pointer.dx, 100);
  EXPECT_EQ(Pointer.dy, 50);
  EXPECT_EQ(Pointer.left_clicked, 0);
  EXPECT_EQ(Pointer.left_held, 1);
  os::InjectMouseMove(90, 55);
  RunFrames(1);
  EXPECT_EQ(Pointer.dx, -10);
  EXPECT_EQ(Pointer.dy, 5);
}

// The whole program path: WinMain with a frame limit, as --frames runs it.
TEST_F(MainLoopTest, WinMainRunsTheFramesThenClosesAndReleasesOnce) {
  RunSettings settings;
  settings.frame_limit = 100;
  settings.frame_ms = 16;
  SetRunSettings(settings);
  switch_after = -1;
  StateFunctions[0] = [] { seen.push_back({GameState, StateChanged}); };
  EXPECT_EQ(WinMain(os::ProgramInstance(), nullptr, "--frames 100", 1), 0);
  EXPECT_EQ(seen.size(), 100u);
  EXPECT_FLOAT_EQ(FrameSeconds, 0.016f);
  EXPECT_EQ(ReleaseCount, 1);
  EXPECT_EQ(ShutdownStage, 2);
  EXPECT_FALSE(os::IsWindow(MainWindow));
  EXPECT_STREQ(DirectSystem::CommandLine(), "--frames 100");
}

TEST_F(MainLoopTest, WinMainShowsTheCaptionedWindowWithTheInputMethodOff) {
  static std::string caption;
  static bool visible = false;
  StateFunctions[0] = [] {
    caption = os::WindowCaption(MainWindow);
    visible = os::WindowVisible(MainWindow);
    DirectSystem::Quit();
  };
  EXPECT_EQ(WinMain(os::ProgramInstance(), nullptr, "", 1), 0);
  EXPECT_EQ(caption, "SKYFANG");
  EXPECT_TRUE(visible);
  EXPECT_FALSE(os::ImeEnabled());
}

TEST_F(MainLoopTest, StateFunctionThatQuitsEndsTheLoopBeforeAnotherFrame) {
  StateFunctions[1] = [] {
    seen.push_back({GameState, StateChanged});
    DirectSystem::Quit();  // the title's exit entry
  };
  StateFunctions[0] = [] {
    GameState = 1;
    PrevGameState = 0;
  };
  EXPECT_EQ(WinMain(os::ProgramInstance(), nullptr, "", 1), 0);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(ReleaseCount, 1);
}

}  // namespace
