// A fresh stage for the game-rule tests: empty pools, the ship reset and placed
// at its flying depth, frames of 1/60 s, and a way to spawn one enemy through
// the real spawner. GameAppTest adds the headless application, started as the
// program starts it, with the explosion sound loaded.
#pragma once

#include <gtest/gtest.h>

#include "app/application.h"
#include "game/behaviours.h"
#include "game/collisions.h"
#include "game/objects.h"
#include "game/stage.h"
#include "tests/support/headless_app.h"
#include "tests/support/test_folder.h"

template <typename Record>
int ListLength(const Record* head) {
  int n = 0;
  for (; head; head = head->next) ++n;
  return n;
}

template <typename Base>
class GameTestOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    FrameSeconds = 1.0f / 60.0f;
    GameTime = 0.0f;
    ResetPlayer();
    InitStage(0);
    Ship.z = -2.0f;
  }

  // Spawns one enemy from a one-record script at the current GameTime.
  Enemy& Spawn(int16_t type, float x, float y, float z, float vx = 0, float vy = 0, float vz = 0) {
    script_[0] = {GameTime, type, {}, x, y, z, vx, vy, vz, 0.0};
    script_[1] = {StageEndTime, 0, {}, 0, 0, -20, 0, 0, 3.3, 0.0};
    SpawnCursor = script_;
    SpawnEnemies();
    EXPECT_EQ(SpawnCursor, &script_[1]) << "no free enemy record";
    return *EnemyList;
  }

  // Runs one frame of enemy updates of the given length.
  static void EnemyFrame(float seconds) {
    FrameSeconds = seconds;
    UpdateEnemies();
  }

 private:
  SpawnEntry script_[2];
};

using GameTest = GameTestOn<::testing::Test>;

class GameAppTest : public GameTestOn<HeadlessAppTest> {
 protected:
  void SetUp() override;
  bool ExplosionPlaying() const;  // the explosion sound's buffer is playing
  void SilenceExplosion() const;  // stops it, so the next play can be seen
  test::ScratchFolder scratch_;
  std::string folder_;  // program folder of this test, for data files
};
