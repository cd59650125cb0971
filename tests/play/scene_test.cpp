// The play frame's models: which pooled model shows which object, and where.
#include <vector>

#include "app/application.h"
#include "game/assets.h"
#include "game/behaviours.h"
#include "game/objects.h"
#include "game/stage.h"
#include "game/stagetables.h"
#include "game/title.h"
#include "platform/rm/frame.h"
#include "play_fixture.h"
#include "scene/direct3d.h"

namespace {

class PlaySceneTest : public PlayTest {
 protected:
  // Into play proper, with the stage table held at its end record so that only
  // what a test spawns is in the pools.
  void SetUp() override {
    PlayTest::SetUp();
    MenuCursor = 0;
    StartGame(0);
    SkipIntro();
    InitStage(0);
    SpawnCursor = &StageTables[StageEnemyCount];
    ResetShotPool();
  }

  // Enemies of the given types, standing still far out at x = 0.5 i, spawned
  // through the spawner in this order (so the last is first in EnemyList).
  void SpawnStill(const std::vector<int16_t>& types) {
    script_.clear();
    for (size_t i = 0; i < types.size(); ++i)
      script_.push_back({0.0, types[i], {}, 0.5 * double(i), 1.0, -15.0, 0, 0, 0, 0.0});
    script_.push_back(StageTables[StageEnemyCount]);  // time never reached
    SpawnCursor = script_.data();
    SpawnEnemies();
  }

  static bool Shown(ModelNo model) { return Direct3D::GetParent(model) == Direct3D::SceneRoot; }
  // Where a model stands, in game coordinates.
  static rm::Vector At(ModelNo model) {
    rm::Vector p = model->GetPosition(Direct3D::SceneRoot);
    return {p.x, -p.y, -p.z};
  }

 private:
  std::vector<SpawnEntry> script_;
};

std::vector<Enemy*> ActiveEnemies() {
  std::vector<Enemy*> list;
  for (Enemy* e = EnemyList; e; e = e->next) list.push_back(e);
  return list;
}

// The first five enemies of a type in EnemyList get its five models; the
// sixth, the one spawned earliest, is not drawn until one of them goes.
TEST_F(PlaySceneTest, FiveEnemiesOfATypeAreDrawnTheSixthIsNot) {
  SpawnStill({3, 3, 3, 3, 3, 3, 1});
  Frame();
  std::vector<Enemy*> enemies = ActiveEnemies();  // newest first
  ASSERT_EQ(enemies.size(), 7u);
  int n = 0;
  for (Enemy* e : enemies) {
    if (e->type != 3 || n == ModelsPerEnemyType) continue;
    ModelNo model = EnemyModels[3][n++];
    EXPECT_TRUE(Shown(model)) << "model " << n - 1;
    EXPECT_FLOAT_EQ(At(model).x, e->x) << "model " << n - 1;
    EXPECT_FLOAT_EQ(At(model).z, -15.0f);
  }
  const float sixth_x = enemies[6]->x;
  for (ModelNo model : EnemyModels[3]) EXPECT_NE(At(model).x, sixth_x) << "the sixth is not drawn";
  EXPECT_TRUE(Shown(EnemyModels[1][0]));
  EXPECT_FLOAT_EQ(At(EnemyModels[1][0]).x, enemies[0]->x);
  for (int type : {0, 1, 2})
    for (int i = type == 1 ? 1 : 0; i < ModelsPerEnemyType; ++i)
      EXPECT_FALSE(Shown(EnemyModels[type][i])) << "type " << type << " model " << i;

  ReleaseEnemy(*enemies[1]);  // the newest of the stalkers goes
  Frame();
  for (ModelNo model : EnemyModels[3]) EXPECT_TRUE(Shown(model));
  EXPECT_FLOAT_EQ(At(EnemyModels[3][4]).x, sixth_x) << "the sixth takes the last model";
}

TEST_F(PlaySceneTest, TheBossModelShowsOnlyWhileABossIsListed) {
  Frame();
  EXPECT_FALSE(Shown(BossModel));
  SpawnStill({4});
  Frame();
  EXPECT_TRUE(Shown(BossModel));
  EXPECT_FLOAT_EQ(At(BossModel).y, 1.0f);
  EnemyList->behaviour = BehaveDying;  // destroyed: released in this frame's update
  Frame();
  EXPECT_TRUE(Shown(BossModel)) << "drawn once more before its release";
  EXPECT_EQ(EnemyList, nullptr);
  Frame();
  EXPECT_FALSE(Shown(BossModel));
}

// One model per shot and per bullet, in list order; the rest hidden.
TEST_F(PlaySceneTest, ShotAndBulletModelsFollowTheirLists) {
  Frame();
  for (ModelNo model : ShotModels) EXPECT_FALSE(Shown(model));
  for (ModelNo model : BulletModels) EXPECT_FALSE(Shown(model));
  SpawnPlayerShot(1.0f, 0.5f, -10.0f, 0, 0, 0, 0);
  SpawnPlayerShot(-1.0f, 0.5f, -12.0f, 0, 0, 0, 0);
  SpawnEnemyBullet(0.5f, -1.0f, -9.0f, 0, 0, 0, 0);
  Frame();
  EXPECT_FLOAT_EQ(At(ShotModels[0]).z, -12.0f) << "the newest shot first";
  EXPECT_FLOAT_EQ(At(ShotModels[1]).z, -10.0f);
  EXPECT_FLOAT_EQ(At(BulletModels[0]).x, 0.5f);
  EXPECT_FLOAT_EQ(At(BulletModels[0]).y, -1.0f);
  for (int i = 0; i < ShotPoolSize; ++i) EXPECT_EQ(Shown(ShotModels[i]), i < 2) << "shot " << i;
  for (int i = 0; i < BulletPoolSize; ++i)
    EXPECT_EQ(Shown(BulletModels[i]), i < 1) << "bullet " << i;
}

}  // namespace
