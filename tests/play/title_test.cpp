// The title menu and the keys that leave the title and play states.
#include <fstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/keys.h"
#include "app/wndproc.h"
#include "game/controls.h"
#include "game/title.h"
#include "platform/os/replay.h"
#include "play_fixture.h"
#include "tests/support/test_folder.h"

namespace {

using TitleTest = PlayTest;

TEST_F(TitleTest, MenuWrapsBothWays) {
  struct Case {
    std::vector<int> keys;
    int8_t cursor;
  };
  const Case cases[] = {
      {{VK_UP}, 2},                      // up from the first entry selects EXIT
      {{VK_DOWN, VK_DOWN, VK_DOWN}, 0},  // down from EXIT selects the first entry
      {{VK_NUMPAD8, VK_NUMPAD8}, 1},
      {{VK_NUMPAD2, VK_UP, VK_DOWN}, 1},
  };
  for (const Case& c : cases) {
    MenuCursor = 0;
    for (int key : c.keys) Tap(key);
    EXPECT_EQ(MenuCursor, c.cursor) << "after " << c.keys.size() << " keys";
    EXPECT_EQ(GameState, 1);
  }
}

TEST_F(TitleTest, HoldingAKeyMovesTheCursorOnce) {
  Press(VK_DOWN);
  Frames(300);  // about five seconds
  EXPECT_EQ(MenuCursor, 1);
  Release(VK_DOWN);
  Frame();
  Tap(VK_DOWN);
  EXPECT_EQ(MenuCursor, 2);
}

TEST_F(TitleTest, TheEntryThatStartedAGameIsKeptAfterIt) {
  StartGame(1);
  Frames(10);
  Tap(VK_ESCAPE);
  ASSERT_EQ(GameState, 1);
  Frames(5);
  EXPECT_EQ(MenuCursor, 1);
  Tap(VK_RETURN);
  EXPECT_EQ(GameState, 3) << "Enter starts the standard scheme again";
}

// The title's input is a chain whose first match wins, and a joystick button
// is read only when no earlier link matched; the play states read button 1
// only while Space is not held and button 4 only while Escape is not the last
// key. Every read is part of a recorded run, so reading more often than the
// chain asks would make a replay leave its course on a real pad.
TEST_F(TitleTest, JoystickIsReadOnlyAsFarAsTheInputChainGoes) {
  struct Case {
    const char* name;
    int key;   // held through the frame; 0 none
    int held;  // frames it was held before, so that a polled key reads as held
    int reads;
  };
  const Case cases[] = {
      {"title, nothing held: direction, button 1, button 4", 0, 0, 3},
      {"title, up: direction only", VK_UP, 0, 1},
      {"title, down: direction only", VK_DOWN, 0, 1},
      {"title, Return: direction only", VK_RETURN, 0, 1},  // starts a game on the first entry
      {"play, nothing held: direction, button 1, button 4", 0, 0, 3},
      {"play, Space held: direction, button 4", VK_SPACE, 1, 2},
  };
  const test::ScratchFolder folder;
  const std::string path = folder.path() + "/reads.rec";
  MenuCursor = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.key) Press(c.key);
    Frames(c.held);
    ServeMessages();
    std::string error;
    ASSERT_TRUE(os::replay::StartRecording(path, error)) << error;
    Frame();
    os::replay::Finish();
    std::ifstream recorded(path);
    int reads = 0;
    for (std::string line; std::getline(recorded, line);) reads += line.rfind("J 0 ", 0) == 0;
    EXPECT_EQ(reads, c.reads);
    if (c.key) Release(c.key);
    Frame();
  }
  EXPECT_EQ(GameState, 2);
}

TEST_F(TitleTest, EscapeHeldFromPlayIntoTheTitleQuitsOnlyWhenPressedAgain) {
  StartGame(0);
  Frames(10);
  Press(VK_ESCAPE);
  Frame();
  ASSERT_EQ(GameState, 1);
  Frames(120);  // still held on the title
  EXPECT_FALSE(Quit());
  EXPECT_EQ(GameState, 1);
  Release(VK_ESCAPE);
  Frame();
  EXPECT_FALSE(Quit());
  Press(VK_ESCAPE);
  Frame();
  EXPECT_TRUE(Quit());
}

// A key still held keeps the latch set; Enter then quits on EXIT but starts
// nothing on the other entries until every key has been let go.
TEST_F(TitleTest, EnterOnExitQuitsEvenWhileLatched) {
  struct Case {
    int held;
    bool quits;
  };
  for (const Case& c : {Case{VK_DOWN, false}, Case{VK_UP, true}}) {
    MenuCursor = 0;
    Press(c.held);  // moves to EXIT or to the standard entry, and latches
    Frames(3);
    ASSERT_EQ(KeyLatch, 1);
    Press(VK_RETURN);
    Frames(3);
    EXPECT_EQ(Quit(), c.quits);
    if (c.quits) continue;
    EXPECT_EQ(GameState, 1) << "a latched Enter starts no game";
    Release(VK_RETURN);
    Release(c.held);
    Frame();
    Tap(VK_RETURN);
    ASSERT_EQ(GameState, 3);
    Tap(VK_ESCAPE);
  }
}

}  // namespace
