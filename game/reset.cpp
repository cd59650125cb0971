// The game's globals back to their values at program start.
#include <algorithm>
#include <iterator>

#include "game/assets.h"
#include "game/collisions.h"
#include "game/controls.h"
#include "game/objects.h"
#include "game/play.h"
#include "game/registration.h"
#include "game/stage.h"
#include "game/title.h"

namespace {

template <typename T, size_t N>
void Clear(T (&table)[N]) {
  std::fill(std::begin(table), std::end(table), T{});
}

}  // namespace

void ResetGame() {
  LoadingPicture = TitlePicture = NumberPicture = ShotSound = ExplosionSound = 0;
  Clear(EnemyTextures);
  BossTexture = BulletTexture = TextureNo{};
  ShipModel = BossModel = ModelNo{};
  Clear(ShotModels);
  for (auto& models : EnemyModels) Clear(models);
  Clear(BulletModels);
  Clear(StarField);

  Ship = PlayerShip{};
  Score = HighScore = 0;
  Clear(EnemyPool);
  Clear(BulletPool);
  Clear(ShotPool);
  EnemyList = FreeEnemies = nullptr;
  BulletList = FreeBullets = nullptr;
  ShotList = FreeShots = nullptr;
  ShotTimer = 0;
  ResetPlayKeys();

  StageIndex = 0;
  SpawnCursor = nullptr;
  GameTime = StageTimer = 0;
  CameraPos = GamePoint{};

  MenuCursor = 0;
  KeyLatch = JoyX = JoyY = 0;
}
