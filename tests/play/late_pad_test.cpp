// A pad plugged in after start-up, resting in the middle: it steers nothing
// and leaves the keyboard in charge of the title and of play.
#include "app/application.h"
#include "app/keys.h"
#include "game/objects.h"
#include "game/title.h"
#include "platform/joystick/joystick.h"
#include "play_fixture.h"

namespace {

class LatePadTest : public PlayTest {
 protected:
  static void PlugInAtRest() { platform::joystick::SetVirtualAxes(0, 32767, 32767); }
};

TEST_F(LatePadTest, TheKeyboardStillStartsAGameFromTheTitle) {
  PlugInAtRest();
  Frames(20);
  EXPECT_EQ(MenuCursor, 0) << "a resting stick moves no cursor";
  Tap(VK_RETURN);
  EXPECT_EQ(GameState, 2) << "the easy entry, still selected, starts";
}

// In play in either scheme (0 easy, 1 standard).
class LatePadInPlayTest : public LatePadTest, public ::testing::WithParamInterface<int> {};

TEST_P(LatePadInPlayTest, ARestingStickLeavesTheShipWhereItIs) {
  StartGame(GetParam());
  SkipIntro();
  const float x = Ship.x, y = Ship.y;
  PlugInAtRest();
  Frames(120);
  EXPECT_FLOAT_EQ(Ship.x, x);
  EXPECT_FLOAT_EQ(Ship.y, y);
  platform::joystick::SetVirtualAxes(0, 32767, 0);  // pushed up: the pad does steer
  Frames(30);
  EXPECT_LT(Ship.y, y);
  PlugInAtRest();
  Tap(VK_ESCAPE);
  EXPECT_EQ(GameState, 1) << "Escape still leaves the game";
}

INSTANTIATE_TEST_SUITE_P(Schemes, LatePadInPlayTest, ::testing::Values(0, 1));

}  // namespace
