// A stage from its start to the next one: the first wave, the boss, the
// fly-off, and the game over that closes the screen.
#include "app/application.h"
#include "app/keys.h"
#include "draw/transition.h"
#include "game/objects.h"
#include "game/stage.h"
#include "game/stagetables.h"
#include "game/title.h"
#include "platform/rm/frame.h"
#include "play_fixture.h"
#include "scene/direct3d.h"

namespace {

using StageFlowTest = PlayTest;

TEST_F(StageFlowTest, TheFirstEnemySpawnsEightSecondsIntoTheStage) {
  for (uint32_t ms : {20u, 50u}) {
    SCOPED_TRACE(ms);
    MenuCursor = 0;
    StartGame(0);
    ASSERT_TRUE(FramesUntil([] { return EnemyList != nullptr; }, 20000 / int(ms), ms));
    EXPECT_GE(GameTime, 800.0f);
    EXPECT_LT(GameTime, 800.0f + 0.1f * float(ms) + 0.01f);
    EXPECT_EQ(ListLength(EnemyList), 1);
    EXPECT_EQ(EnemyList->type, 0);
    Tap(VK_ESCAPE);
  }
}

// Four seconds of intro, until the stage timer has risen from -500 past -100
// and is snapped to 0: the ship flies in from behind the camera to z = -2
// at 3 a second, the camera slides from (-3, -3) to the middle at 1 a
// second, the arrow keys do nothing and firing works from wherever the ship is.
TEST_F(StageFlowTest, TheIntroFliesTheShipInWhileTheArrowsDoNothing) {
  StartGame(0);
  Press(VK_LEFT);
  Press(VK_UP);
  Press(VK_SPACE);
  float first_shot_z = 0.0f;
  int frames = 0;
  for (float z = Ship.z; StageTimer < 0.0f; z = Ship.z) {
    ASSERT_LT(frames, 300);
    Frame(20);
    ++frames;
    EXPECT_EQ(Ship.x, 0.0f);
    EXPECT_EQ(Ship.y, 0.0f);
    EXPECT_EQ(Ship.z, z > -2.0f ? z - 3.0f * 0.02f : -2.0f) << "frame " << frames;
    if (ShotList && first_shot_z == 0.0f) first_shot_z = ShotList->z;
    rm::Vector camera = Direct3D::Cameras[1].frame->GetPosition(Direct3D::SceneRoot);
    float slid = frames * 0.02f;
    EXPECT_NEAR(camera.x, slid < 3.0f ? -3.0f + slid : 0.0f, 0.021f) << "frame " << frames;
    EXPECT_NEAR(camera.y, slid < 3.0f ? 3.0f - slid : 0.0f, 0.021f) << "frame " << frames;
  }
  EXPECT_NEAR(frames, 201, 1);
  EXPECT_GT(first_shot_z, 0.0f) << "the first shot leaves the ship still behind the camera";
  EXPECT_EQ(Ship.z, -2.0f);
  Frame(20);
  EXPECT_LT(Ship.x, 0.0f) << "the arrows steer once play begins";
  EXPECT_LT(Ship.y, 0.0f);
  for (int key : {VK_LEFT, VK_UP, VK_SPACE}) Release(key);
  Frame();
}

TEST_F(StageFlowTest, GameOverClosesTheScreenThenReturnsToTheTitle) {
  StartGame(1);
  SkipIntro();
  Ship.Energy = 0;
  Frame(50);
  EXPECT_EQ(WipeState, 2) << "the closing wipe runs";
  int closing = 0;
  while (WipeClosed == 0 && closing < 200) {
    ASSERT_EQ(GameState, 3) << "play goes on while the screen closes";
    Frame(50);
    ++closing;
  }
  EXPECT_GT(closing, 10) << "the screen closes at 100 pixels a second";
  EXPECT_EQ(GameState, 1) << "the title follows once the screen has closed";
  Frame();
  EXPECT_EQ(WipeState, 1) << "the title opens the screen again";
  EXPECT_EQ(MenuCursor, 1);
}

// With Energy kept up and the ship kept under the boss, held fire brings it
// down; three seconds later the ship flies off into the next stage. The
// waves before the boss are skipped: the stage clock is moved to it.
TEST_F(StageFlowTest, DestroyingTheBossLeadsToTheNextStage) {
  StartGame(0);
  SkipIntro();
  ASSERT_EQ(StageIndex, 1);
  SpawnCursor = &StageTables[StageEnemyCount - 1];
  ASSERT_EQ(SpawnCursor->type, BossType);
  GameTime = static_cast<float>(SpawnCursor->time) - 10.0f;
  auto boss = [] {
    for (Enemy* e = EnemyList; e; e = e->next)
      if (e->type == BossType) return e;
    return static_cast<Enemy*>(nullptr);
  };
  ASSERT_TRUE(FramesUntil([&] { return boss() != nullptr; }, 10));
  Press(VK_SPACE);
  ASSERT_TRUE(FramesUntil(
      [&] {
        Ship.Energy = 10;
        Ship.contact_damage = 0;  // a ramming ship does the boss no harm: only shots count
        if (Enemy* b = boss()) Ship.x = b->x, Ship.y = b->y;
        return StageTimer >= 100.0f;
      },
      1000, 33));
  Release(VK_SPACE);
  Frame();
  EXPECT_EQ(boss(), nullptr);
  EXPECT_GE(Score, 10000) << "the boss scores as it goes";
  EXPECT_EQ(HighScore, Score > 10000 ? Score : 10000);
  const int32_t highScore = HighScore;
  ASSERT_TRUE(FramesUntil([] { return StageTimer > 400.0f; }, 400)) << "three seconds of play";
  float z = Ship.z;
  EXPECT_LT(z, -2.0f) << "the fly-off begins";
  Frame();
  EXPECT_LT(Ship.z, z);
  ASSERT_TRUE(FramesUntil([] { return StageTimer < 0.0f; }, 400));
  EXPECT_EQ(StageIndex, 2);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(HighScore, highScore);
  EXPECT_EQ(Ship.Energy, 10);
  EXPECT_EQ(Ship.z, 5.0f);
  EXPECT_EQ(GameState, 2);
}

}  // namespace
