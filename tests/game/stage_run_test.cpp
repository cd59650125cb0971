// Stage start, and a whole stage run frame by frame.
#include <string>

#include "game_fixture.h"
#include "platform/rm/frame.h"
#include "scene/direct3d.h"
#include "sound/midi.h"
#include "tests/support/midi_files.h"
#include "tests/support/wave_files.h"

namespace {

using StageTest = GameTest;
using StageStartTest = GameAppTest;

int CursorIndex() { return static_cast<int>(SpawnCursor - StageTables.data()); }

TEST_F(StageStartTest, StartStageCyclesTablesAndResetsTheStage) {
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
    Direct3D::SetCameraPosition(1, 1, 1, 1);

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
    rm::Vector camera = Direct3D::Cameras[1].frame->GetPosition(Direct3D::SceneRoot);
    EXPECT_FLOAT_EQ(camera.x, -3.0f);
    EXPECT_FLOAT_EQ(camera.y, 3.0f) << "the scene's y runs up";
    EXPECT_FLOAT_EQ(camera.z, 0.0f);
  }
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

TEST_F(StageStartTest, StartStagePlaysTheStageMusic) {
  test::WriteFile(folder_ + "/MUSIC/MAIN.MID",
                  test::MidiFile({{0, 0x90, 64, 100}, {480, 0x80, 64, 0}}, 960));
  Midi::Init();
  StartStage();
  EXPECT_EQ(MidiOpen, 1);
  char mode[32] = "";
  ASSERT_EQ(Midi::SendCommand("status midi mode", mode, sizeof mode), 0u);
  EXPECT_EQ(std::string(mode), "playing");
}

}  // namespace
