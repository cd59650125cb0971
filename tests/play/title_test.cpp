// The title menu and the keys that leave the title and play states.
#include <vector>

#include "app/application.h"
#include "app/keys.h"
#include "app/wndproc.h"
#include "game/controls.h"
#include "game/title.h"
#include "play_fixture.h"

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
