// The spawner: type rows, long frames, a full pool, the end of the tables.
#include "game_fixture.h"

namespace {

using SpawnerTest = GameTest;

int CursorIndex() { return static_cast<int>(SpawnCursor - StageTables.data()); }

TEST_F(SpawnerTest, SpawnedEnemyTakesItsTypeRow) {
  GameTime = 16300.0f;
  SpawnCursor = &StageTables[107];
  SpawnEnemies();
  ASSERT_NE(EnemyList, nullptr);
  const Enemy& boss = *EnemyList;
  EXPECT_EQ(boss.type, 4);
  EXPECT_EQ(boss.hit_points, 10);
  EXPECT_EQ(boss.contact_damage, 1);
  EXPECT_FLOAT_EQ(boss.half_x, 0.2f);
  EXPECT_FLOAT_EQ(boss.half_z, 0.2f);
  EXPECT_EQ(boss.behaviour, &BehaveBoss);
  EXPECT_EQ(boss.z, -20.0f);
  EXPECT_FLOAT_EQ(boss.vz, 3.0f);
  EXPECT_EQ(boss.timer, 0.0f);
  EXPECT_EQ(boss.spin, 0.0f);
  EXPECT_EQ(boss.vulnerable, 1);
  EXPECT_EQ(CursorIndex(), 108);
}

TEST_F(SpawnerTest, LongFrameSpawnsEveryDueRecordInTableOrder) {
  GameTime = 1600.0f;  // waves 1 and 2 at once
  SpawnEnemies();
  EXPECT_EQ(CursorIndex(), 10);
  ASSERT_EQ(ListLength(EnemyList), 10);
  // Each spawn goes to the head, so the list runs backwards through the table.
  int index = 9;
  for (const Enemy* e = EnemyList; e; e = e->next, --index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(e->type, StageTables[index].type);
    EXPECT_EQ(e->x, static_cast<float>(StageTables[index].x));
    EXPECT_EQ(e->y, static_cast<float>(StageTables[index].y));
  }
}

TEST_F(SpawnerTest, FullPoolHoldsBackTheDueRecordAndEveryLaterOne) {
  GameTime = 2400.0f;  // exactly 20 records are due
  SpawnEnemies();
  ASSERT_EQ(ListLength(EnemyList), EnemyPoolSize);
  GameTime = 3300.0f;  // records 20 to 24 are now due as well
  SpawnEnemies();
  EXPECT_EQ(CursorIndex(), 20);

  ReleaseEnemy(*EnemyList->next);
  SpawnEnemies();
  EXPECT_EQ(CursorIndex(), 21) << "one free record lets exactly the held record through";
  EXPECT_EQ(EnemyList->type, StageTables[20].type);
  EXPECT_EQ(EnemyList->x, -1.5f);

  ReleaseEnemy(*EnemyList);
  ReleaseEnemy(*EnemyList);
  SpawnEnemies();
  EXPECT_EQ(CursorIndex(), 23);
}

TEST_F(SpawnerTest, CursorStopsAtTheEndOfTheLastTable) {
  InitStage(2);
  GameTime = 3.0e6f;  // a stage left running past its end record
  for (int round = 0; round < 20; ++round) {
    SpawnEnemies();
    while (EnemyList) ReleaseEnemy(*EnemyList);
  }
  EXPECT_EQ(SpawnCursor, StageTables.data() + StageTables.size());
}

}  // namespace
