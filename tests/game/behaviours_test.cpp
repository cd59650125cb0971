// Enemy behaviours: their timer windows, steering, leaving, and the boss cycle.
#include <cstdlib>
#include <vector>

#include "game_fixture.h"

namespace {

using BehaviourTest = GameTest;

struct WindowCase {
  const char* name;
  int16_t type;
  float z;           // spawned at (1, -1, z); the ship is at (0, 0, -2)
  float vx, vy, vz;  // velocity on entry
  float timer;       // timer as the behaviour sees it
  int bullets;       // bullets fired
  float timerAfter;
  float vxAfter, vyAfter, vzAfter;
  int vulnerable;
};

// Aiming from (1, -1) at the ship at (0, 0) gives (-s, +s).
const WindowCase Windows[] = {
    {"retreat before its turn", 0, -15, 0, 0, 3, 399.9f, 0, 399.9f, 0, 0, 3, 1},
    {"retreat turns toward the axis", 0, -15, 0, 0, 3, 400, 0, 500, -0.6f, 0.6f, -3, 1},
    {"retreat turns late in the window", 0, -15, 0, 0, 3, 499.9f, 0, 500, -0.6f, 0.6f, -3, 1},
    {"retreat after its turn", 0, -15, -0.6f, 0.6f, -3, 500, 0, 500, -0.6f, 0.6f, -3, 1},
    {"retreat dives from 800", 0, -15, -0.6f, 0.6f, -3, 800, 0, 800, 0, 0, 3, 1},
    {"shooter before 2.5 s", 1, -15, 0, 0, 2.8f, 249.9f, 0, 249.9f, 0, 0, 2.8f, 1},
    {"shooter fires and rewinds", 1, -15, 0, 0, 2.8f, 250, 1, 0, 0, 0, 2.8f, 1},
    {"homing before 2 s", 2, -15, 0, 0, 3.1f, 199.9f, 0, 199.9f, -0.07f, 0.07f, 3.1f, 1},
    {"homing fires once", 2, -15, 0, 0, 3.1f, 200, 1, 300, -0.07f, 0.07f, 3.1f, 1},
    {"homing fires late in the window", 2, -15, 0, 0, 3.1f, 299.9f, 1, 300, -0.07f, 0.07f, 3.1f, 1},
    {"homing after its shot", 2, -15, 0, 0, 3.1f, 300, 0, 300, -0.07f, 0.07f, 3.1f, 1},
    {"stalker before its first aim", 3, -15, 0, 0, 3.4f, 99.9f, 0, 99.9f, 0, 0, 3.4f, 1},
    {"stalker aims at 100", 3, -15, 0, 0, 3.4f, 100, 0, 120, -0.7f, 0.7f, 3.4f, 1},
    {"stalker fires and aims at 170", 3, -15, 0, 0, 3.4f, 170, 1, 190, -0.7f, 0.7f, 3.4f, 1},
    {"stalker aims at 240", 3, -15, 0, 0, 3.4f, 240, 0, 260, -0.7f, 0.7f, 3.4f, 1},
    {"stalker aims at 310 and starts over", 3, -15, 0, 0, 3.4f, 310, 0, 0, -0.7f, 0.7f, 3.4f, 1},
    {"stalker between windows", 3, -15, 0, 0, 3.4f, 330, 0, 330, 0, 0, 3.4f, 1},
    {"stalker at -10 still stalks", 3, -10, 0, 0, 3.4f, 170, 1, 190, -0.7f, 0.7f, 3.4f, 1},
    {"stalker above -10 dives", 3, -9.9f, 0.7f, 0.7f, 3.4f, 170, 0, 170, 0, 0, 5, 1},
    {"boss approaching", 4, -15, 0, 0, 3, 399.9f, 0, 399.9f, 0, 0, 3, 0},
    {"boss halts", 4, -8, 0, 0, 3, 400, 0, 500, 0, 0, 0, 0},
    {"boss first volley", 4, -8, 0, 0, 0, 500, 10, 520, -0.8f, 0.8f, 0, 0},
    {"boss second volley", 4, -8, 0, 0, 0, 670, 10, 690, -0.8f, 0.8f, 0, 0},
    {"boss third volley", 4, -8, 0, 0, 0, 840, 10, 860, -0.8f, 0.8f, 0, 0},
    {"boss fourth volley", 4, -8, 0, 0, 0, 1010, 10, 1030, -0.8f, 0.8f, 0, 0},
    {"boss between volleys", 4, -8, 0.8f, 0.8f, 0, 1030, 0, 1030, 0.8f, 0.8f, 0, 0},
    {"boss holds", 4, -8, 0.8f, 0.8f, 0, 1100, 0, 1100, 0, 0, 0, 1},
    {"boss charges", 4, -8, 0, 0, 0, 1200, 0, 1200, 0, 0, 4.1f, 1},
    {"boss turns back past -2", 4, -1.9f, 0, 0, 4.1f, 1250, 0, 150, 0, 0, -2, 1},
    {"boss backing off", 4, -4, 0, 0, -2, 200, 0, 200, 0, 0, -2, 1},
};

TEST_F(BehaviourTest, TimerWindows) {
  for (const WindowCase& c : Windows) {
    SCOPED_TRACE(c.name);
    InitStage(0);
    Enemy& e = Spawn(c.type, 1, -1, c.z, c.vx, c.vy, c.vz);
    e.timer = c.timer;
    ASSERT_NE(e.behaviour(e), 0);
    EXPECT_EQ(ListLength(BulletList), c.bullets);
    EXPECT_FLOAT_EQ(e.timer, c.timerAfter);
    EXPECT_FLOAT_EQ(e.vx, c.vxAfter);
    EXPECT_FLOAT_EQ(e.vy, c.vyAfter);
    EXPECT_FLOAT_EQ(e.vz, c.vzAfter);
    EXPECT_EQ(e.vulnerable, c.vulnerable);
    // The position advanced with the velocity held on entry, and bullets start there.
    EXPECT_FLOAT_EQ(e.z, c.z + c.vz * FrameSeconds);
    for (const EnemyBullet* b = BulletList; b; b = b->next) {
      EXPECT_EQ(b->x, e.x);
      EXPECT_EQ(b->y, e.y);
      EXPECT_EQ(b->z, e.z);
      EXPECT_EQ(b->kind, 0);
    }
    if (c.bullets == 1) {
      EXPECT_EQ(BulletList->vx, 0.0f);
      EXPECT_EQ(BulletList->vy, 0.0f);
      EXPECT_FLOAT_EQ(BulletList->vz, c.type == 1 ? 5.0f : c.type == 2 ? 7.0f : 6.5f);
    }
  }
}

struct LongFrameCase {
  const char* name;
  int16_t type;
  float vz;
  float timer;    // before the frame
  float seconds;  // frame length
  int bullets;
  float vxAfter;
};

// A frame that carries the timer over a whole window skips that window's action.
const LongFrameCase LongFrames[] = {
    {"stalker aim reached", 3, 3.4f, 95, 0.1f, 0, -0.7f},
    {"stalker aim jumped", 3, 3.4f, 95, 0.3f, 0, 0},
    {"boss volley reached", 4, 0, 495, 0.1f, 10, -0.8f},
    {"boss volley jumped", 4, 0, 495, 0.3f, 0, 0},
    {"retreat turn reached", 0, 3, 350, 0.6f, 0, -0.6f},
    {"retreat turn jumped", 0, 3, 350, 1.6f, 0, 0},
    {"homing shot reached", 2, 3.1f, 150, 0.6f, 1, -0.07f},
    {"homing shot jumped", 2, 3.1f, 150, 1.6f, 0, -0.07f},
};

TEST_F(BehaviourTest, LongFrameCanSkipAWindow) {
  for (const LongFrameCase& c : LongFrames) {
    SCOPED_TRACE(c.name);
    InitStage(0);
    Enemy& e = Spawn(c.type, 1, -1, -15, 0, 0, c.vz);
    e.timer = c.timer;
    EnemyFrame(c.seconds);
    EXPECT_EQ(ListLength(BulletList), c.bullets);
    EXPECT_FLOAT_EQ(e.vx, c.vxAfter);
  }
}

TEST_F(BehaviourTest, EnemySpawnedThisFrameRunsWithItsTimerAdvanced) {
  SpawnCursor = &StageTables[0];
  GameTime = 800.0f;
  EnemyFrame(0.02f);
  ASSERT_NE(EnemyList, nullptr);
  EXPECT_FLOAT_EQ(EnemyList->timer, 2.0f);
  EXPECT_FLOAT_EQ(EnemyList->z, -20.0f + 3.0f * 0.02f);
}

struct LeaveCase {
  const char* name;
  int16_t type;
  float z;
  bool kept;
};

const LeaveCase Leaving[] = {
    {"reaching the camera plane stays", 1, -1.0f, true},
    {"crossing the camera plane goes", 1, -0.75f, false},
    {"the boss never leaves", 4, -0.75f, true},
};

TEST_F(BehaviourTest, OrdinaryEnemiesLeaveAtTheCameraPlane) {
  FrameSeconds = 0.25f;  // vz 4 moves 1
  for (const LeaveCase& c : Leaving) {
    SCOPED_TRACE(c.name);
    InitStage(0);
    Enemy& e = Spawn(c.type, 0, 0, c.z, 0, 0, 4.0f);
    int32_t keep = e.behaviour(e);
    EXPECT_EQ(keep != 0, c.kept);
    EXPECT_EQ(e.z, c.kept ? c.z + 1.0f : c.z) << "a leaving enemy keeps its last position";
  }
  InitStage(0);
  Spawn(1, 0, 0, -0.75f, 0, 0, 4.0f);
  EnemyFrame(0.25f);
  EXPECT_EQ(EnemyList, nullptr);
  EXPECT_EQ(ListLength(FreeEnemies), EnemyPoolSize);
}

TEST_F(BehaviourTest, RetreatTurnsBackOnceThenLeaves) {
  Enemy& e = Spawn(0, 0, 0, -20, 0, 0, 3.0f);
  int turns = 0;
  float lastVz = e.vz;
  int frames = 0;
  while (EnemyList && frames < 60 * 30) {
    EnemyFrame(1.0f / 60.0f);
    ++frames;
    if (!EnemyList) break;
    if (lastVz > 0 && e.vz < 0) {
      ++turns;
      EXPECT_EQ(e.vx, -0.6f) << "x = 0 counts as the right half";
      EXPECT_EQ(e.vy, -0.6f);
    }
    if (e.timer >= 800.0f) {
      EXPECT_EQ(e.vz, 3.0f);
    }
    lastVz = e.vz;
  }
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(EnemyList, nullptr) << "it leaves at the camera plane";
  EXPECT_LE(e.z, 0.0f);
}

struct SteeringCase {
  int framesPerSecond;
  float seconds;
  float vx;
};

const SteeringCase Steering[] = {
    {60, 0.1f, 0.42f},  // 6 steps
    {30, 0.1f, 0.21f},  // half the turning per second
    {60, 1.0f, 0.84f},  // the limit is tested before the step
};

TEST_F(BehaviourTest, HomingSteersByAFixedStepPerFrame) {
  for (const SteeringCase& c : Steering) {
    SCOPED_TRACE(c.framesPerSecond);
    InitStage(0);
    Enemy& e = Spawn(2, -1.5f, 1.5f, -20, 0, 0, 0);
    int frames = static_cast<int>(c.framesPerSecond * c.seconds + 0.5f);
    for (int i = 0; i < frames; ++i) EnemyFrame(1.0f / c.framesPerSecond);
    EXPECT_NEAR(e.vx, c.vx, 1e-5f);
    EXPECT_NEAR(e.vy, -c.vx, 1e-5f);
  }
}

TEST_F(BehaviourTest, VolleyDrawsRandomSidewaysVelocities) {
  std::srand(99);
  std::vector<float> expectedVx, expectedVy;
  for (int i = 0; i < 10; ++i) {
    expectedVy.push_back(static_cast<float>((15 - std::rand() % 31) * 0.1));
    expectedVx.push_back(static_cast<float>((15 - std::rand() % 31) * 0.1));
  }
  std::srand(99);
  Enemy& boss = Spawn(4, 0, 0, -8, 0, 0, 0);
  boss.timer = 500.0f;
  boss.behaviour(boss);
  ASSERT_EQ(ListLength(BulletList), 10);
  int i = 9;  // newest first
  for (const EnemyBullet* b = BulletList; b; b = b->next, --i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b->vx, expectedVx[i]);
    EXPECT_EQ(b->vy, expectedVy[i]);
    EXPECT_EQ(b->vz, 5.0f);
    EXPECT_GE(b->vx, -1.5f);
    EXPECT_LE(b->vx, 1.5f);
  }
}

TEST_F(BehaviourTest, VolleyIsLimitedByFreeBullets) {
  for (int i = 0; i < 6; ++i) SpawnEnemyBullet(0, 0, -5, 0, 0, 5, 0);
  Enemy& boss = Spawn(4, 0, 0, -8, 0, 0, 0);
  boss.timer = 670.0f;
  boss.behaviour(boss);
  EXPECT_EQ(ListLength(BulletList), 10);
  EXPECT_EQ(FreeBullets, nullptr);
}

// One frame of the boss as the enemy update ran it.
struct BossFrame {
  float timerSeen;  // the timer its behaviour saw
  float timerAfter;
  float zBefore;
  float vz;  // velocity after the frame
  int vulnerable;
  int fired;
};

bool IsVolley(const BossFrame& f) {
  for (float start : {500.0f, 670.0f, 840.0f, 1010.0f})
    if (f.timerSeen >= start && f.timerSeen < start + 20.0f && f.timerAfter == start + 20.0f)
      return true;
  return false;
}

TEST_F(BehaviourTest, BossCycle) {
  std::srand(5);
  Enemy& boss = Spawn(4, 0, 0, -20, 0, 0, 3.0f);
  std::vector<BossFrame> trace;
  int volleys = 0;
  for (int frame = 0; frame < 60 * 40 && volleys < 5; ++frame) {
    BossFrame f{boss.timer + 100.0f * FrameSeconds, 0, boss.z, 0, 0, -ListLength(BulletList)};
    UpdateEnemies();
    f.fired += ListLength(BulletList);
    UpdateEnemyBullets();
    ASSERT_EQ(EnemyList, &boss) << "the boss stays until destroyed";
    f.timerAfter = boss.timer;
    f.vz = boss.vz;
    f.vulnerable = boss.vulnerable;
    if (IsVolley(f)) ++volleys;
    trace.push_back(f);
  }
  ASSERT_EQ(volleys, 5);

  size_t i = 0;
  for (; trace[i].timerSeen < 400.0f; ++i) {
    EXPECT_EQ(trace[i].vz, 3.0f);
    EXPECT_EQ(trace[i].vulnerable, 0) << "invulnerable while approaching";
  }
  EXPECT_EQ(trace[i].timerAfter, 500.0f) << "halts at 400";
  EXPECT_EQ(trace[i].vz, 0.0f);

  // Volleys 1.5 s apart find the previous volley's bullets still flying.
  std::vector<int> fired;
  for (; trace[i].timerSeen < 1100.0f; ++i) {
    EXPECT_EQ(trace[i].vulnerable, 0) << "invulnerable through the volleys";
    if (IsVolley(trace[i]))
      fired.push_back(trace[i].fired);
    else
      EXPECT_EQ(trace[i].fired, 0);
  }
  EXPECT_EQ(fired, (std::vector<int>{10, 0, 10, 0}));

  for (; trace[i].vz != -2.0f; ++i) {
    EXPECT_EQ(trace[i].vulnerable, 1) << "vulnerable while holding and charging";
    EXPECT_EQ(trace[i].vz, trace[i].timerSeen >= 1200.0f ? 4.1f : 0.0f);
    EXPECT_LE(trace[i].zBefore, -2.0f);
  }
  EXPECT_GT(trace[i].zBefore, -2.0f) << "turns back once past -2";
  EXPECT_EQ(trace[i].timerAfter, 150.0f);

  for (++i; trace[i].timerSeen < 400.0f; ++i)
    EXPECT_EQ(trace[i].vulnerable, 1) << "vulnerable while backing off";
  EXPECT_EQ(trace[i].timerAfter, 500.0f) << "halts again";
  EXPECT_TRUE(IsVolley(trace.back()));
  EXPECT_GE(trace.back().timerSeen, 500.0f);
  EXPECT_LT(trace.back().timerSeen, 520.0f);
}

}  // namespace
