// The pad shakes when the ship is hit, and only then.
#include "game/objects.h"
#include "platform/joystick/joystick.h"
#include "play_fixture.h"

namespace {

namespace pad = platform::joystick;

class HitRumbleTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    pad::SetVirtualAxes(0, 32767, 32767);
    StartGame(0);
    SkipIntro();
  }
};

TEST_F(HitRumbleTest, ABulletOnTheShipShakesThePadOnce) {
  Frames(30);
  EXPECT_EQ(pad::VirtualRumble(0).count, 0) << "no hit, no shaking";
  const int32_t energy = Ship.Energy;
  SpawnEnemyBullet(Ship.x, Ship.y, Ship.z, 0, 0, 0, 0);
  Frame();
  ASSERT_EQ(Ship.Energy, energy - 1);
  const pad::RumbleRequest r = pad::VirtualRumble(0);
  EXPECT_EQ(r.count, 1);
  EXPECT_FLOAT_EQ(r.low, 0.7f);
  EXPECT_EQ(r.milliseconds, 180u);
  Frames(30);
  EXPECT_EQ(pad::VirtualRumble(0).count, 1);
}

TEST_F(HitRumbleTest, AnEnemyShotDownShakesNothing) {
  ASSERT_TRUE(FramesUntil(
      [] { return EnemyList != nullptr && EnemyList->vulnerable && EnemyList->z > -12; }, 2000));
  Enemy& enemy = *EnemyList;
  const int before = pad::VirtualRumble(0).count;
  const int32_t energy = Ship.Energy, hit_points = enemy.hit_points;
  SpawnPlayerShot(float(enemy.x), float(enemy.y), float(enemy.z), 0, 0, 0, 0);
  Frame();
  ASSERT_LT(enemy.hit_points, hit_points) << "the shot hit";
  ASSERT_EQ(Ship.Energy, energy);
  EXPECT_EQ(pad::VirtualRumble(0).count, before);
}

}  // namespace
