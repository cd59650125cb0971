// The two control schemes and firing, in play after the intro.
#include <vector>

#include "app/application.h"
#include "app/keys.h"
#include "game/assets.h"
#include "game/objects.h"
#include "game/play.h"
#include "game/stage.h"
#include "game/title.h"
#include "platform/audio/buffer.h"
#include "play_fixture.h"
#include "sound/directsound.h"

namespace {

using ControlsTest = PlayTest;

TEST_F(ControlsTest, ShotsLeaveAtMostFourASecond) {
  for (uint32_t ms : {10u, 16u, 33u, 50u}) {
    SCOPED_TRACE(ms);
    MenuCursor = 0;
    StartGame(0);
    SkipIntro();
    Press(VK_SPACE);
    std::vector<float> times;  // GameTime of every shot
    for (int i = 0; i < 2000 / int(ms); ++i) {
      const PlayerShot* newest = ShotList;
      Frame(ms);
      if (ShotList && ShotList != newest) times.push_back(GameTime);
    }
    Release(VK_SPACE);
    ASSERT_GE(times.size(), 7u);
    EXPECT_LE(times.size(),
              9u);  // two seconds: the first at once, then one per quarter second at most
    for (size_t i = 1; i < times.size(); ++i) {
      float gap = times[i] - times[i - 1];
      EXPECT_GT(gap, 25.0f) << "shot " << i;
      EXPECT_LE(gap, 25.0f + 0.1f * float(ms) + 0.01f) << "fires again as soon as allowed";
    }
    Tap(VK_ESCAPE);
  }
}

// Every shot sounds the shot sound from its start; a frame that fires nothing
// leaves it alone. The shot leaves from the ship, straight into the distance.
TEST_F(ControlsTest, EachShotSoundsTheShotSound) {
  StartGame(0);
  SkipIntro();
  ASSERT_EQ(SoundOn, 1);
  platform::audio::Buffer* sound = SoundTable[ShotSound].buffer;
  ASSERT_NE(sound, nullptr);
  auto playing = [sound] { return (sound->Status() & platform::audio::kStatusPlaying) != 0; };
  Ship.x = 1.5f;
  Press(VK_SPACE);
  Frame();  // pressed: not yet held
  DirectSound::Stop(ShotSound);
  Frame();
  ASSERT_NE(ShotList, nullptr);
  EXPECT_EQ(ShotList->x, 1.5f);
  EXPECT_FLOAT_EQ(ShotList->vz, -8.0f);
  EXPECT_TRUE(playing());
  DirectSound::Stop(ShotSound);
  Frame();  // 16 ms later the next shot is not due
  EXPECT_EQ(ListLength(ShotList), 1);
  EXPECT_FALSE(playing());
  Release(VK_SPACE);
  Frame();
}

// The nose tilts 5 degrees a frame within -30..30 while up or down is held,
// and comes back level by 5 a frame once every such key is up.
TEST_F(ControlsTest, EasySchemeTiltsTheNoseInStepsOfFive) {
  struct Case {
    int key;
    float step;
  };
  StartGame(0);
  SkipIntro();
  for (const Case& c : {Case{VK_UP, -5.0f}, Case{VK_DOWN, 5.0f}, Case{VK_NUMPAD8, -5.0f}}) {
    SCOPED_TRACE(c.key);
    ASSERT_EQ(Ship.Pitch, 0.0f);
    Press(c.key);
    Frame();
    EXPECT_EQ(Ship.Pitch, 0.0f) << "pressed this frame: neither held nor up";
    for (int i = 1; i <= 8; ++i) {
      Frame();
      EXPECT_EQ(Ship.Pitch, c.step * float(i < 6 ? i : 6)) << "held frame " << i;
    }
    Release(c.key);
    Frame();
    EXPECT_EQ(Ship.Pitch, 6 * c.step) << "released this frame";
    for (int i = 5; i >= 0; --i) {
      Frame();
      EXPECT_EQ(Ship.Pitch, c.step * float(i));
    }
  }
}

// Left banks to 60 degrees, right to 300, at 60 a second; both level out
// at the same rate once released. Only left acts when both are held.
TEST_F(ControlsTest, EasySchemeBanksTowardTheSideOfTravel) {
  struct Case {
    std::vector<int> keys;
    float low, high;  // where the bank settles
    float vx;
  };
  const Case cases[] = {
      {{VK_LEFT}, 60.0f, 61.0f, -1.0f},
      {{VK_RIGHT}, 299.0f, 300.0f, 1.0f},
      {{VK_NUMPAD6}, 299.0f, 300.0f, 1.0f},
      {{VK_LEFT, VK_RIGHT}, 60.0f, 61.0f, -1.0f},
  };
  StartGame(0);
  SkipIntro();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    Ship.x = 0.0f;
    for (int key : c.keys) Press(key);
    Frames(2);
    const float step = 60.0f * (16.0f / 1000.0f);  // one held frame at 60 degrees a second
    EXPECT_TRUE(Ship.Roll == step || Ship.Roll == 360.0f - step) << Ship.Roll;
    Frames(90);
    EXPECT_GE(Ship.Roll, c.low);
    EXPECT_LE(Ship.Roll, c.high);
    EXPECT_EQ(Ship.vx, c.vx);
    for (int key : c.keys) Release(key);
    Frames(70);
    EXPECT_EQ(Ship.Roll, 0.0f);
    EXPECT_EQ(Ship.vx, 0.0f);
  }
}

// Both schemes keep the ship inside -2..2 across and down.
TEST_F(ControlsTest, ShipStaysInsideTheCorridor) {
  struct Case {
    int entry, key;
    float x, y;  // where it ends up, from the centre
  };
  const Case cases[] = {
      {0, VK_LEFT, -2.0f, 0.0f}, {0, VK_RIGHT, 2.0f, 0.0f}, {0, VK_UP, 0.0f, -2.0f},
      {0, VK_DOWN, 0.0f, 2.0f},  {1, VK_UP, 0.0f, -2.0f},   {1, VK_DOWN, 0.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry * 1000 + c.key);
    MenuCursor = 0;
    StartGame(c.entry);
    SkipIntro();
    Press(c.key);
    Frames(25, 100);  // half a second longer than the way to the wall
    EXPECT_EQ(Ship.x, c.x);
    EXPECT_EQ(Ship.y, c.y);
    EXPECT_EQ(Ship.z, -2.0f);
    Release(c.key);
    Frame();
    Tap(VK_ESCAPE);
  }
}

// The standard scheme keeps Roll in whole degrees: left gains the whole part
// of 60 x FrameSeconds, right loses the next whole number up from it.
TEST_F(ControlsTest, StandardSchemeTurnsInWholeDegrees) {
  struct Case {
    uint32_t ms;
    int left, right;  // degrees per held frame
  };
  const Case cases[] = {{33, 1, -2}, {8, 0, -1}, {16, 0, -1}, {17, 1, -2}, {50, 3, -3}};
  StartGame(1);
  SkipIntro();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    for (auto [key, step] : {std::pair{VK_LEFT, c.left}, std::pair{VK_RIGHT, c.right}}) {
      Ship.Roll = 90.0f;
      Press(key);
      Frame(c.ms);
      for (int i = 1; i <= 20; ++i) {
        Frame(c.ms);
        EXPECT_EQ(Ship.Roll, float(90 + step * i)) << "key " << key << ", held frame " << i;
      }
      Release(key);
      Frame(c.ms);
    }
  }
}

}  // namespace
