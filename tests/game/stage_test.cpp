// Stage start, the spawner, and a whole stage run frame by frame.
#include "game_fixture.h"

namespace {

using StageTest = GameTest;

int CursorIndex() { return static_cast<int>(SpawnCursor - StageTables.data()); }

TEST_F(StageTest, StartStageCyclesTablesAndResetsTheStage) {
    StageIndex = 0;
    for (int stage : {0, 1, 2, 0}) {
        SCOPED_TRACE(stage);
        GameTime = 1234.0f;
        StageTimer = 300.0f;
        Ship.Energy = -2;
        Score = 700;
        SpawnEnemyBullet(0, 0, -5, 0, 0, 5, 0);
        SpawnPlayerShot(0, 0, -2, 0, 0, -8, 0);
        Spawn(1, 0, 0, -20);
        CameraPos = {1, 1, 1};

        StartStage();

        EXPECT_EQ(CursorIndex(), stage * StageTableLength);
        EXPECT_EQ(StageIndex, (stage + 1) % 3);
        EXPECT_EQ(GameTime, 0.0f);
        EXPECT_EQ(StageTimer, -500.0f);
        EXPECT_EQ(Ship.Energy, 10);
        EXPECT_EQ(Ship.z, 5.0f);
        EXPECT_EQ(Score, 0);
        EXPECT_EQ(EnemyList, nullptr);
        EXPECT_EQ(BulletList, nullptr);
        EXPECT_EQ(ShotList, nullptr);
        EXPECT_EQ(ListLength(FreeEnemies), EnemyPoolSize);
        EXPECT_EQ(CameraPos.x, -3.0f);
        EXPECT_EQ(CameraPos.y, -3.0f);
        EXPECT_EQ(CameraPos.z, 0.0f);
    }
}

TEST_F(StageTest, SpawnedEnemyTakesItsTypeRow) {
    GameTime = 16300.0f;
    SpawnCursor = &StageTables[107];
    SpawnEnemies();
    ASSERT_NE(EnemyList, nullptr);
    const Enemy& boss = *EnemyList;
    EXPECT_EQ(boss.type, 4);
    EXPECT_EQ(boss.hitPoints, 10);
    EXPECT_EQ(boss.contactDamage, 1);
    EXPECT_FLOAT_EQ(boss.halfX, 0.2f);
    EXPECT_FLOAT_EQ(boss.halfZ, 0.2f);
    EXPECT_EQ(boss.behaviour, &BehaveBoss);
    EXPECT_EQ(boss.z, -20.0f);
    EXPECT_FLOAT_EQ(boss.vz, 3.0f);
    EXPECT_EQ(boss.timer, 0.0f);
    EXPECT_EQ(boss.spin, 0.0f);
    EXPECT_EQ(boss.vulnerable, 1);
    EXPECT_EQ(CursorIndex(), 108);
}

TEST_F(StageTest, LongFrameSpawnsEveryDueRecordInTableOrder) {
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

TEST_F(StageTest, FullPoolHoldsBackTheDueRecordAndEveryLaterOne) {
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

TEST_F(StageTest, CursorStopsAtTheEndOfTheLastTable) {
    InitStage(2);
    GameTime = 3.0e6f;  // a stage left running past its end record
    for (int round = 0; round < 20; ++round) {
        SpawnEnemies();
        while (EnemyList) ReleaseEnemy(*EnemyList);
    }
    EXPECT_EQ(SpawnCursor, StageTables.data() + StageTables.size());
}

// Records whose time has come by GameTime, counted from the table alone.
int RecordsDue(float gameTime) {
    int due = 0;
    while (StageTables[due].time <= gameTime) ++due;
    return due;
}

// A stage at a steady 60 frames per second, with the ship left behind the
// camera where nothing reaches it and no shots fired. Frames run in play
// order: clock, shots, enemies, bullets, collisions.
TEST_F(StageTest, StageRunSpawnsAsTheTablePredicts) {
    ResetPlayer();
    InitStage(0);
    FrameSeconds = 1.0f / 60.0f;
    float firstSpawnAt = -1.0f;
    float bossAt = -1.0f;
    for (int frame = 0; frame < 60 * 200; ++frame) {
        GameTime += 100.0f * FrameSeconds;
        UpdatePlayerShots();
        UpdateEnemies();
        UpdateEnemyBullets();
        ASSERT_EQ(CheckCollisions(), 0);
        ASSERT_EQ(CursorIndex(), RecordsDue(GameTime)) << "at GameTime " << GameTime;
        if (firstSpawnAt < 0 && CursorIndex() > 0) firstSpawnAt = GameTime;
        if (bossAt < 0 && CursorIndex() == StageEnemyCount) bossAt = GameTime;
    }
    EXPECT_GE(firstSpawnAt, 800.0f);
    EXPECT_LT(firstSpawnAt, 800.0f + 100.0f / 60.0f);
    EXPECT_GE(bossAt, 16300.0f);
    EXPECT_LT(bossAt, 16300.0f + 100.0f / 60.0f);
    EXPECT_EQ(CursorIndex(), StageEnemyCount) << "the end record is never reached";
    ASSERT_NE(EnemyList, nullptr);
    EXPECT_EQ(ListLength(EnemyList), 1) << "only the boss stays";
    EXPECT_EQ(EnemyList->type, BossType);
    EXPECT_EQ(Ship.Energy, 10);
    EXPECT_EQ(Score, 0);
}

}  // namespace
