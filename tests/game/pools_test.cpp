// Pools of bullets and shots: exhaustion, list links, release and motion limits.
#include <cmath>

#include "game_fixture.h"

namespace {

using PoolsTest = GameTest;

struct ProjectilePool {
  const char* name;
  void (*spawn)(float z);
  int (*active)();
};

const ProjectilePool Projectiles[] = {
    {"bullets", [](float z) { SpawnEnemyBullet(0, 0, z, 0, 0, 1, 0); },
     [] { return ListLength(BulletList); }},
    {"shots", [](float z) { SpawnPlayerShot(0, 0, z, 0, 0, -1, 0); },
     [] { return ListLength(ShotList); }},
};

TEST_F(PoolsTest, EleventhBulletOrShotIsDropped) {
  for (const ProjectilePool& pool : Projectiles) {
    SCOPED_TRACE(pool.name);
    for (int i = 0; i < 10; ++i) pool.spawn(-5.0f - i);
    EXPECT_EQ(pool.active(), 10);
    pool.spawn(-1.0f);
    EXPECT_EQ(pool.active(), 10);
  }
  EXPECT_EQ(FreeBullets, nullptr);
  EXPECT_EQ(FreeShots, nullptr);
  for (const EnemyBullet* b = BulletList; b; b = b->next) EXPECT_NE(b->z, -1.0f);
}

TEST_F(PoolsTest, SpawnTakesRecordsInIndexOrderAndPutsNewestFirst) {
  SpawnEnemyBullet(1, 2, -3, 4, 5, 6, 0);
  SpawnEnemyBullet(7, 8, -9, 0, 0, 0, 0);
  ASSERT_EQ(BulletList, &BulletPool[1]);
  EXPECT_EQ(BulletPool[1].next, &BulletPool[0]);
  EXPECT_EQ(BulletPool[0].previous, &BulletPool[1]);
  EXPECT_EQ(BulletPool[1].previous, nullptr);
  EXPECT_EQ(FreeBullets, &BulletPool[2]);
  const EnemyBullet& b = BulletPool[0];
  EXPECT_EQ(b.x, 1);
  EXPECT_EQ(b.y, 2);
  EXPECT_EQ(b.z, -3);
  EXPECT_EQ(b.vx, 4);
  EXPECT_EQ(b.vy, 5);
  EXPECT_EQ(b.vz, 6);
  EXPECT_EQ(b.kind, 0);
  EXPECT_EQ(b.damage, 1);
  EXPECT_FLOAT_EQ(b.half_x, 0.05f);
  EXPECT_FLOAT_EQ(b.half_z, 0.05f);

  SpawnPlayerShot(0, 0, -2, 0, 0, -8, 0);
  EXPECT_EQ(ShotList, &ShotPool[0]);
  EXPECT_FLOAT_EQ(ShotPool[0].half_y, 0.1f);
  EXPECT_EQ(ShotPool[0].damage, 1);
}

TEST_F(PoolsTest, ReleasingHeadOrMiddleKeepsListLinked) {
  for (int i = 0; i < 3; ++i) SpawnEnemyBullet(0, 0, -1.0f - i, 0, 0, 0, 0);
  // Active list: pool[2] -> pool[1] -> pool[0].
  EXPECT_EQ(ReleaseEnemyBullet(BulletPool[2]), &BulletPool[1]);
  EXPECT_EQ(BulletList, &BulletPool[1]);
  EXPECT_EQ(BulletPool[1].previous, nullptr);
  EXPECT_EQ(BulletPool[2].kind, -1);
  EXPECT_EQ(FreeBullets, &BulletPool[2]);
  EXPECT_EQ(BulletPool[2].next, &BulletPool[3]);

  SpawnEnemyBullet(0, 0, -9, 0, 0, 0, 0);  // reuses pool[2] at the head
  EXPECT_EQ(ReleaseEnemyBullet(BulletPool[1]), &BulletPool[0]);
  EXPECT_EQ(BulletPool[2].next, &BulletPool[0]);
  EXPECT_EQ(BulletPool[0].previous, &BulletPool[2]);
  EXPECT_EQ(ReleaseEnemyBullet(BulletPool[0]), nullptr);
  EXPECT_EQ(BulletPool[2].next, nullptr);
  EXPECT_EQ(ListLength(BulletList), 1);
  EXPECT_EQ(ListLength(FreeBullets), 9);
}

struct LimitCase {
  const char* name;
  bool shot;
  float z;
  bool kept;
};

const LimitCase Limits[] = {
    {"bullet at the camera plane moves", false, 0.0f, true},
    {"bullet just past the camera plane goes", false, std::nextafter(0.0f, 1.0f), false},
    {"bullet spawned behind the camera goes", false, 3.0f, false},
    {"shot at -15 moves", true, -15.0f, true},
    {"shot just beyond -15 goes", true, std::nextafter(-15.0f, -16.0f), false},
};

TEST_F(PoolsTest, MotionLimitsUseThePositionBeforeTheMove) {
  FrameSeconds = 0.5f;
  for (const LimitCase& c : Limits) {
    SCOPED_TRACE(c.name);
    ResetBulletPool();
    ResetShotPool();
    float vz = c.shot ? -8.0f : 5.0f;
    if (c.shot)
      SpawnPlayerShot(1, 2, c.z, 2, -2, vz, 0);
    else
      SpawnEnemyBullet(1, 2, c.z, 2, -2, vz, 0);
    UpdateEnemyBullets();
    UpdatePlayerShots();
    int active = c.shot ? ListLength(ShotList) : ListLength(BulletList);
    ASSERT_EQ(active, c.kept ? 1 : 0);
    if (!c.kept) continue;
    float x = c.shot ? ShotList->x : BulletList->x;
    float y = c.shot ? ShotList->y : BulletList->y;
    float z = c.shot ? ShotList->z : BulletList->z;
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FLOAT_EQ(z, c.z + vz * 0.5f);
  }
}

TEST_F(PoolsTest, ReleaseDuringWalkContinuesWithFollower) {
  SpawnEnemyBullet(0, 0, -1, 0, 0, 1, 0);
  SpawnEnemyBullet(0, 0, 1, 0, 0, 1, 0);  // past the plane
  SpawnEnemyBullet(0, 0, -2, 0, 0, 1, 0);
  FrameSeconds = 1.0f;
  UpdateEnemyBullets();
  ASSERT_EQ(ListLength(BulletList), 2);
  EXPECT_FLOAT_EQ(BulletList->z, -1.0f);
  EXPECT_FLOAT_EQ(BulletList->next->z, 0.0f);
}

TEST_F(PoolsTest, RecycledRecordKeepsItsSpin) {
  SpawnPlayerShot(0, 0, -2, 0, 0, -8, 0);
  ShotList->spin = 123.0f;
  ReleasePlayerShot(*ShotList);
  SpawnPlayerShot(0, 0, -2, 0, 0, -8, 0);
  EXPECT_EQ(ShotList->spin, 123.0f);
}

TEST_F(PoolsTest, ResetPlayerRestoresShipAndClearsShots) {
  Ship = {1, 2, 3, 1, -1, 9, 9, 9, -4, 7, 100, 20, 1};
  Score = 4200;
  for (int i = 0; i < 10; ++i) SpawnPlayerShot(0, 0, -2, 0, 0, -8, 0);
  ResetPlayer();
  EXPECT_EQ(Ship.x, 0.0f);
  EXPECT_EQ(Ship.y, 0.0f);
  EXPECT_EQ(Ship.z, 5.0f);
  EXPECT_EQ(Ship.vx, 1.0f) << "easy-control velocity is left as it was";
  EXPECT_EQ(Ship.vy, -1.0f);
  EXPECT_FLOAT_EQ(Ship.half_x, 0.2f);
  EXPECT_FLOAT_EQ(Ship.half_y, 0.2f);
  EXPECT_FLOAT_EQ(Ship.half_z, 0.2f);
  EXPECT_EQ(Ship.Energy, 10);
  EXPECT_EQ(Ship.contact_damage, 1);
  EXPECT_EQ(Ship.Roll, 0.0f);
  EXPECT_EQ(Ship.Pitch, 0.0f);
  EXPECT_EQ(Ship.Throttle, 0.0f);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(ShotList, nullptr);
  EXPECT_EQ(ListLength(FreeShots), 10);
  EXPECT_EQ(FreeShots, &ShotPool[0]);
}

}  // namespace
