// Keys and the mouse on a real window: X events through SDL become the
// virtual-key codes and window messages the window procedure handles.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/application.h"
#include "app/wndproc.h"
#include "platform/os/keys.h"
#include "platform/os/messages.h"
#include "platform/os/queue.h"
#include "platform/os/window.h"
#include "tests/support/main_window.h"
#include "tests/support/xvfb.h"

namespace {

class RealKeysTest : public XvfbTest {
 protected:
  void SetUp() override {
    XvfbTest::SetUp();
    if (IsSkipped()) return;
    OpenWindowsHere();
    FullScreen = 0;
    OpenMainWindow(os::WindowStyle::Captioned);
    ASSERT_NE(MainWindow, nullptr);
    InitApplication();
    window_ = FindWindow(getpid());
    ASSERT_FALSE(window_.empty());
    X({"xdotool", "windowfocus", window_});
  }

  std::string window_;
};

TEST_F(RealKeysTest, KeysArriveAsTheirVirtualKeyCodes) {
  struct Case {
    const char* keysym;
    int vk;
  };
  const Case cases[] = {
      {"Left", 0x25},  {"Up", 0x26},      {"Right", 0x27},     {"Down", 0x28},
      {"space", 0x20}, {"Return", 0x0D},  {"Escape", 0x1B},    {"F1", 0x70},
      {"F12", 0x7B},   {"a", 0x41},       {"z", 0x5A},         {"0", 0x30},
      {"9", 0x39},     {"KP_Down", 0x28}, {"KP_Left", 0x25},   {"KP_Right", 0x27},
      {"KP_Up", 0x26}, {"Shift_L", 0x10}, {"Control_R", 0x11}, {"KP_Enter", 0x0D}};
  for (const Case& c : cases) {
    X({"xdotool", "keydown", c.keysym});
    EXPECT_TRUE(ServeMessagesUntil([&] { return KeyDown(c.vk); })) << c.keysym;
    X({"xdotool", "keyup", c.keysym});
    EXPECT_TRUE(ServeMessagesUntil([&] { return !KeyDown(c.vk); })) << c.keysym << " stays down";
  }
}

TEST_F(RealKeysTest, AltAndF10AreSwallowedSystemKeys) {
  X({"xdotool", "key", "F10"});
  X({"xdotool", "key", "alt+F4"});
  X({"xdotool", "keydown", "x"});
  ASSERT_TRUE(
      ServeMessagesUntil([] { return LastKey == 'X'; }));  // everything before it has been served
  EXPECT_TRUE(os::IsWindow(MainWindow));
  EXPECT_EQ(ShutdownStage, 0);
  X({"xdotool", "keyup", "x"});
}

TEST_F(RealKeysTest, MouseMovesAndButtonsReachThePointer) {
  X({"xdotool", "mousemove", "--window", window_, "120", "90"});
  EXPECT_TRUE(ServeMessagesUntil([] { return Pointer.x == 120 && Pointer.y == 90; }));
  X({"xdotool", "mousedown", "1"});
  EXPECT_TRUE(
      ServeMessagesUntil([] { return Pointer.left_held == 1 && Pointer.left_clicked == 1; }));
  X({"xdotool", "mouseup", "1"});
  EXPECT_TRUE(ServeMessagesUntil([] { return Pointer.left_held == 0; }));
  X({"xdotool", "mousedown", "3"});
  EXPECT_TRUE(ServeMessagesUntil([] { return Pointer.right_held == 1; }));
  X({"xdotool", "mouseup", "3"});
  EXPECT_TRUE(ServeMessagesUntil([] { return Pointer.right_held == 0; }));
}

}  // namespace
