// Collisions: strict box overlap, one shot per enemy, one bullet per frame,
// invulnerability, the boss report, and scoring one update later.
#include "game_fixture.h"

namespace {

using CollisionTest = GameTest;

struct OverlapCase {
  const char* name;
  float dx, dy, dz;  // enemy offset from the ship at (0, 0, -2)
  bool overlap;
};

const OverlapCase Overlaps[] = {
    {"x inside", 0.39f, 0, 0, true},
    {"x touching", 0.4f, 0, 0, false},
    {"y inside", 0, -0.39f, 0, true},
    {"y touching", 0, -0.4f, 0, false},
    {"z inside", 0, 0, 0.39f, true},
    {"z apart", 0, 0, -0.41f, false},
    {"inside on every axis", 0.39f, 0.39f, -0.39f, true},
};

TEST_F(CollisionTest, ContactNeedsStrictOverlapOnEveryAxis) {
  for (const OverlapCase& c : Overlaps) {
    SCOPED_TRACE(c.name);
    InitStage(0);
    Ship.Energy = 10;
    Enemy& e = Spawn(1, c.dx, c.dy, -2.0f + c.dz);
    EXPECT_EQ(CheckCollisions(), 0);
    EXPECT_EQ(Ship.Energy, c.overlap ? 9 : 10);
    EXPECT_EQ(e.behaviour, c.overlap ? &BehaveDying : &BehaveShooter);
  }
}

TEST_F(CollisionTest, OneShotHitsAnEnemyPerFrame) {
  Enemy& boss = Spawn(4, 1, 1, -10);
  SpawnPlayerShot(1, 1, -10, 0, 0, -8, 0);
  SpawnPlayerShot(1.05f, 1, -10, 0, 0, -8, 0);
  PlayerShot* older = ShotList->next;
  CheckCollisions();
  EXPECT_EQ(boss.hit_points, 9);
  ASSERT_EQ(ListLength(ShotList), 1);
  EXPECT_EQ(ShotList, older) << "the first overlapping shot in ShotList is used up";
  CheckCollisions();
  EXPECT_EQ(boss.hit_points, 8);
  EXPECT_EQ(ShotList, nullptr);
}

TEST_F(CollisionTest, ContactSkipsTheShotTest) {
  Enemy& e = Spawn(2, 0.1f, 0, -2);
  SpawnPlayerShot(0.1f, 0, -2, 0, 0, -8, 0);
  CheckCollisions();
  EXPECT_EQ(Ship.Energy, 9);
  EXPECT_EQ(e.behaviour, &BehaveDying);
  EXPECT_EQ(ListLength(ShotList), 1) << "the shot flies on";
}

TEST_F(CollisionTest, FirstBulletInTheListHitsTheShip) {
  SpawnEnemyBullet(0, 0.1f, -2, 0, 0, 5, 0);
  EnemyBullet* older = BulletList;
  SpawnEnemyBullet(0.1f, 0, -2, 0, 0, 5, 0);
  CheckCollisions();
  EXPECT_EQ(Ship.Energy, 9);
  ASSERT_EQ(BulletList, older) << "the newer bullet was used up";
  EXPECT_EQ(older->next, nullptr);
  CheckCollisions();
  EXPECT_EQ(Ship.Energy, 8);
  EXPECT_EQ(BulletList, nullptr);
}

TEST_F(CollisionTest, InvulnerableBossUsesShotsUpAndStillCostsContact) {
  Enemy& boss = Spawn(4, 1, 1, -10);
  boss.vulnerable = 0;
  SpawnPlayerShot(1, 1, -10, 0, 0, -8, 0);
  EXPECT_EQ(CheckCollisions(), 0);
  EXPECT_EQ(ShotList, nullptr);
  EXPECT_EQ(boss.hit_points, 10);
  EXPECT_EQ(boss.behaviour, &BehaveBoss);

  boss.x = boss.y = 0.0f;
  boss.z = -2.0f;
  CheckCollisions();
  CheckCollisions();
  EXPECT_EQ(Ship.Energy, 8) << "ramming costs energy every frame";
  EXPECT_EQ(boss.hit_points, 10);
}

TEST_F(CollisionTest, ReportsTheBossDestroyedEvenIfALaterHitIsNot) {
  Enemy& other = Spawn(4, -1, -1, -10);  // walked after the boss below
  Enemy& boss = Spawn(4, 1, 1, -10);
  boss.hit_points = 1;
  SpawnPlayerShot(1, 1, -10, 0, 0, -8, 0);
  SpawnPlayerShot(-1, -1, -10, 0, 0, -8, 0);
  EXPECT_EQ(CheckCollisions(), 1);
  EXPECT_EQ(boss.behaviour, &BehaveDying);
  EXPECT_EQ(other.hit_points, 9);

  SpawnPlayerShot(-1, -1, -10, 0, 0, -8, 0);
  EXPECT_EQ(CheckCollisions(), 0) << "damage alone is no report";
}

TEST_F(CollisionTest, DamageReportsOnlyADestroyedBoss) {
  Enemy& stalker = Spawn(3, 0, 0, -10);
  EXPECT_EQ(DamageEnemy(stalker, 1), 0);
  EXPECT_EQ(stalker.behaviour, &BehaveDying);
  Enemy& boss = Spawn(4, 0, 0, -10);
  EXPECT_EQ(DamageEnemy(boss, 9), 0);
  EXPECT_EQ(DamageEnemy(boss, 1), 1);
  EXPECT_EQ(DamageEnemy(boss, 1), 1) << "a boss hit again before release is destroyed again";
  EXPECT_EQ(boss.hit_points, -1);
}

struct ScoreCase {
  const char* name;
  int16_t type;
  bool rammed;
  int32_t scoreBefore, highBefore;
  int32_t scoreAfter, highAfter;
};

const ScoreCase Scores[] = {
    {"shot retreat", 0, false, 0, 10000, 100, 10000},
    {"rammed shooter", 1, true, 0, 10000, 200, 10000},
    {"shot homing", 2, false, 0, 10000, 500, 10000},
    {"shot stalker raises the high score", 3, false, 9950, 10000, 10950, 10950},
    {"boss equalling the high score", 4, false, 0, 10000, 10000, 10000},
    {"boss beating it", 4, false, 2500, 10000, 12500, 12500},
};

TEST_F(CollisionTest, ScoreArrivesWithTheNextUpdate) {
  for (const ScoreCase& c : Scores) {
    SCOPED_TRACE(c.name);
    InitStage(0);
    Score = c.scoreBefore;
    HighScore = c.highBefore;
    float z = c.rammed ? -2.0f : -10.0f;
    Enemy& e = Spawn(c.type, 0, 0, z, 0, 0, 3.0f);
    e.hit_points = 1;
    if (!c.rammed) SpawnPlayerShot(0, 0, z, 0, 0, -8, 0);
    CheckCollisions();
    EXPECT_EQ(Score, c.scoreBefore) << "no score in the collision pass";
    ASSERT_EQ(EnemyList, &e) << "still listed, and drawn once more";
    EnemyFrame(0.5f);
    EXPECT_EQ(Score, c.scoreAfter);
    EXPECT_EQ(HighScore, c.highAfter);
    EXPECT_EQ(EnemyList, nullptr);
    EXPECT_EQ(e.z, z) << "a dying enemy does not move";
  }
}

TEST_F(CollisionTest, LeavingPastTheCameraScoresNothing) {
  Spawn(1, 0, 0, -0.01f, 0, 0, 3.0f);
  EnemyFrame(0.1f);
  EXPECT_EQ(EnemyList, nullptr);
  EXPECT_EQ(Score, 0);
}

}  // namespace

namespace {

using CollisionSoundTest = GameAppTest;

struct SoundCase {
  const char* name;
  int16_t type;
  int32_t vulnerable;
  bool shot;  // a shot on the enemy (else a bullet on the ship)
  bool sounds;
};

const SoundCase Sounds[] = {
    {"destroying hit", 2, 1, true, true},
    {"hit that only damages the boss", 4, 1, true, true},
    {"shot on an invulnerable boss", 4, 0, true, false},
    {"bullet on the ship", 1, 1, false, true},
};

TEST_F(CollisionSoundTest, EveryDamagingHitSoundsTheExplosion) {
  for (const SoundCase& c : Sounds) {
    SCOPED_TRACE(c.name);
    InitStage(0);
    ResetShotPool();
    SilenceExplosion();
    Enemy& e = Spawn(c.type, 1, 1, -10);
    e.vulnerable = c.vulnerable;
    if (c.shot)
      SpawnPlayerShot(1, 1, -10, 0, 0, -8, 0);
    else
      SpawnEnemyBullet(0, 0, -2, 0, 0, 5, 0);
    CheckCollisions();
    EXPECT_EQ(ExplosionPlaying(), c.sounds);
  }
  SilenceExplosion();
  CheckCollisions();
  EXPECT_FALSE(ExplosionPlaying()) << "a pass without hits is silent";
}

}  // namespace
