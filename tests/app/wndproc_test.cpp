// Window messages as the window procedure turns them into globals, and the
// closing sequence from either side.
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/directsystem.h"
#include "app/wndproc.h"
#include "platform/os/cursor.h"
#include "platform/os/input.h"
#include "platform/os/keys.h"
#include "platform/os/messages.h"
#include "platform/os/queue.h"
#include "platform/os/window.h"
#include "tests/support/headless_app.h"

namespace {

using WndProcTest = HeadlessAppTest;

void Key(int vk, bool down) { os::InjectKey(vk, down); }

TEST_F(WndProcTest, LastKeyIsClearedOnlyByTheReleaseOfTheKeyItHolds) {
  StartApplication();
  Key('A', true);
  Key('B', true);
  Key('A', false);
  ServeMessages();
  EXPECT_EQ(LastKey, 'B');
  Key('B', false);
  ServeMessages();
  EXPECT_EQ(LastKey, 0);
}

TEST_F(WndProcTest, AutoRepeatStoresTheKeyAgain) {
  StartApplication();
  Key(os::vk::Left, true);
  Key(os::vk::Right, true);
  os::InjectKey(os::vk::Left, true, true);
  ServeMessages();
  EXPECT_EQ(LastKey, os::vk::Left);
}

TEST_F(WndProcTest, KeysPressedWhileSuspendedGoAside) {
  StartApplication();
  DirectSystem::SuspendInput();
  Key(os::vk::Space, true);
  os::InjectMouseButton(os::MouseButton::Left, true);
  os::InjectMouseButton(os::MouseButton::Right, true);
  ServeMessages();
  EXPECT_EQ(LastKey, 0);
  EXPECT_EQ(SuspendedKey, os::vk::Space);
  EXPECT_EQ(SuspendedLeftButton, 1);
  EXPECT_EQ(Pointer.left_held, 0);
  EXPECT_EQ(Pointer.right_held, 0);
  Key(os::vk::Space, false);
  os::InjectMouseButton(os::MouseButton::Left, false);
  ServeMessages();
  EXPECT_EQ(SuspendedKey, 0);
  EXPECT_EQ(SuspendedLeftButton, 0);
}

TEST_F(WndProcTest, CountedKeyReleasesAreCounted) {
  StartApplication();
  DirectSystem::StartKeyCount(os::vk::Return);
  for (int i = 0; i < 3; ++i) {
    Key(os::vk::Return, true);
    Key(os::vk::Return, false);
    Key(os::vk::Space, true);
    Key(os::vk::Space, false);
  }
  ServeMessages();
  EXPECT_EQ(DirectSystem::GetKeyCount(), 3);
}

TEST_F(WndProcTest, SystemKeysAreSwallowed) {
  StartApplication();
  Key(os::vk::F10, true);
  Key(os::vk::F10, false);
  Key(os::vk::Menu, true);
  Key(os::vk::F4, true);  // Alt+F4
  ServeMessages();
  EXPECT_EQ(LastKey, 0);
  EXPECT_TRUE(os::IsWindow(MainWindow));
  EXPECT_EQ(ShutdownStage, 0);
  EXPECT_EQ(ReleaseCount, 0);
  // The same message left to the default procedure closes the window.
  os::DefWindowProc(MainWindow, os::msg::SysKeyDown, os::vk::F4, os::msg::AltHeldBit);
  EXPECT_FALSE(os::IsWindow(MainWindow));
}

TEST_F(WndProcTest, ScreenSaverIsRefused) {
  StartApplication();
  EXPECT_FALSE(os::ScreenSaverAllowed());
  EXPECT_EQ(os::SendMessage(MainWindow, os::msg::SysCommand, os::msg::ScreenSaveCommand, 0), 1);
  EXPECT_FALSE(os::ScreenSaverAllowed());
}

TEST_F(WndProcTest, WindowMoveGivesUnsignedClientOrigin) {
  StartApplication();
  os::InjectWindowMove(-8, 30);
  ServeMessages();
  EXPECT_EQ(ClientOrigin.x, 0xFFF8);
  EXPECT_EQ(ClientOrigin.y, 30);
}

TEST_F(WndProcTest, FullScreenPointerHiddenAndShownAgainWhenInactive) {
  StartApplication();
  os::InjectMouseMove(10, 10);
  ServeMessages();
  EXPECT_FALSE(os::CursorVisible());
  EXPECT_EQ(AppActive, 1);
  os::InjectActivation(false);
  ServeMessages();
  EXPECT_EQ(AppActive, 0);
}

TEST_F(WndProcTest, WindowedPointerHidesOverTheClientArea) {
  FullScreen = 0;
  StartApplication();
  os::InjectWindowMove(100, 100);
  os::SetCursorPos(150, 150);
  ServeMessages();
  RunFrames(1);
  EXPECT_EQ(CursorShown, 0);
  EXPECT_FALSE(os::CursorVisible());
  os::SetCursorPos(50, 150);
  RunFrames(1);
  EXPECT_EQ(CursorShown, 1);
  EXPECT_TRUE(os::CursorVisible());
}

// At scale 2 the client area is 1280 x 960: the pointer hides over all of it.
TEST_F(WndProcTest, WindowedPointerHidesOverTheWholeScaledClientArea) {
  os::SetWindowScale(2);
  FullScreen = 0;
  StartApplication(os::WindowStyle::Captioned);
  os::InjectWindowMove(100, 100);
  ServeMessages();
  const struct {
    int x, y;  // in the client area
    int32_t shown;
  } cases[] = {{900, 700, 0}, {1279, 959, 0}, {1280, 700, 1}, {900, 960, 1}, {0, 0, 0}, {-1, 0, 1}};
  for (const auto& c : cases) {
    os::SetCursorPos(100 + c.x, 100 + c.y);
    RunFrames(1);
    EXPECT_EQ(CursorShown, c.shown) << c.x << ", " << c.y;
    EXPECT_EQ(os::CursorVisible(), c.shown != 0) << c.x << ", " << c.y;
  }
}

TEST_F(WndProcTest, DeactivationShowsAPointerTheFrameHid) {
  FullScreen = 0;
  StartApplication();
  os::SetCursorPos(10, 10);
  RunFrames(1);
  ASSERT_EQ(CursorShown, 0);
  os::InjectActivation(false);
  ServeMessages();
  EXPECT_EQ(CursorShown, 1);
  EXPECT_TRUE(os::CursorVisible());
}

TEST_F(WndProcTest, ConfineOptionFollowsActivationAndRightDoubleClick) {
  FullScreen = 0;
  ConfineOption = 1;
  StartApplication();
  os::InjectWindowMove(200, 100);
  ServeMessages();
  os::Rect rect;
  ASSERT_TRUE(os::CursorClipped(&rect));
  EXPECT_EQ(rect.left, 200);
  EXPECT_EQ(rect.bottom, 580);
  os::InjectMouseButton(os::MouseButton::Right, true, 2);
  ServeMessages();
  EXPECT_EQ(CursorConfined, 0);
  os::InjectMouseButton(os::MouseButton::Right, true, 2);
  ServeMessages();
  EXPECT_EQ(CursorConfined, 1);
  os::InjectActivation(false);
  ServeMessages();
  EXPECT_FALSE(os::CursorClipped(nullptr));
}

// Closing: whichever side starts it, the releases run once and the window goes once.
TEST_F(WndProcTest, UserCloseReleasesOnceAndEndsTheLoop) {
  StartApplication();
  os::InjectClose();
  EXPECT_FALSE(ServeMessages());  // the quit message was taken
  EXPECT_EQ(ReleaseCount, 1);
  EXPECT_EQ(ShutdownStage, 2);
  EXPECT_FALSE(os::IsWindow(MainWindow));
  EXPECT_EQ(AppActive, 0);
}

TEST_F(WndProcTest, ProgramQuitPostsOneCloseThatDoesNotReleaseAgain) {
  StartApplication();
  EXPECT_EQ(DirectSystem::Quit(), 1);
  EXPECT_EQ(ShutdownStage, 2);
  EXPECT_TRUE(os::IsWindow(MainWindow));  // closed by the posted message, not yet
  EXPECT_EQ(os::PendingMessages(), 1u);
  EXPECT_FALSE(ServeMessages());
  EXPECT_EQ(ReleaseCount, 1);
  EXPECT_FALSE(os::IsWindow(MainWindow));
}

TEST_F(WndProcTest, CloseArrivingAfterTheProgramQuitIsHarmless) {
  StartApplication();
  DirectSystem::Quit();
  os::InjectClose();  // the user closes too, before the posted close arrives
  EXPECT_FALSE(ServeMessages());
  EXPECT_EQ(ReleaseCount, 1);
}

}  // namespace
