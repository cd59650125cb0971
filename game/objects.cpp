// The ship, the three pools and the straight-line motion of bullets and shots.
#include "game/objects.h"

#include "app/application.h"
#include "game/behaviours.h"
#include "game/pool.h"

const EnemyTypeRow EnemyType[EnemyTypeCount] = {
    {1, 1, 100, 0.2, 0.2, 0.2, BehaveRetreat}, {1, 1, 200, 0.2, 0.2, 0.2, BehaveShooter},
    {1, 1, 500, 0.2, 0.2, 0.2, BehaveHoming},  {1, 1, 1000, 0.2, 0.2, 0.2, BehaveStalker},
    {10, 1, 10000, 0.2, 0.2, 0.2, BehaveBoss},
};

PlayerShip Ship;
int32_t Score;
int32_t HighScore;

Enemy EnemyPool[EnemyPoolSize];
EnemyBullet BulletPool[BulletPoolSize];
PlayerShot ShotPool[ShotPoolSize];
Enemy* EnemyList;
EnemyBullet* BulletList;
PlayerShot* ShotList;
Enemy* FreeEnemies;
EnemyBullet* FreeBullets;
PlayerShot* FreeShots;

void ResetEnemyPool() { ChainPool(EnemyPool, &Enemy::type, FreeEnemies, EnemyList); }
void ResetBulletPool() { ChainPool(BulletPool, &EnemyBullet::kind, FreeBullets, BulletList); }
void ResetShotPool() { ChainPool(ShotPool, &PlayerShot::kind, FreeShots, ShotList); }

// Fills a freshly taken bullet or shot; its spin stays as the record last had it.
template <typename Projectile>
static void Launch(Projectile& p, float x, float y, float z, float vx, float vy, float vz,
                   int16_t kind, float half_size) {
  p.x = x;
  p.y = y;
  p.z = z;
  p.vx = vx;
  p.vy = vy;
  p.vz = vz;
  p.kind = kind;
  p.half_x = p.half_y = p.half_z = half_size;
  p.damage = 1;
}

void SpawnEnemyBullet(float x, float y, float z, float vx, float vy, float vz, int16_t kind) {
  if (EnemyBullet* bullet = TakeFree(FreeBullets, BulletList))
    Launch(*bullet, x, y, z, vx, vy, vz, kind, 0.05f);
}

void SpawnPlayerShot(float x, float y, float z, float vx, float vy, float vz, int16_t kind) {
  if (PlayerShot* shot = TakeFree(FreeShots, ShotList))
    Launch(*shot, x, y, z, vx, vy, vz, kind, 0.1f);
}

Enemy* ReleaseEnemy(Enemy& enemy) {
  return ReleaseRecord(enemy, &Enemy::type, FreeEnemies, EnemyList);
}

EnemyBullet* ReleaseEnemyBullet(EnemyBullet& bullet) {
  return ReleaseRecord(bullet, &EnemyBullet::kind, FreeBullets, BulletList);
}

PlayerShot* ReleasePlayerShot(PlayerShot& shot) {
  return ReleaseRecord(shot, &PlayerShot::kind, FreeShots, ShotList);
}

// The tests use the position before the move, so a record is drawn once beyond its limit.
void UpdateEnemyBullets() {
  MoveOrRelease(
      BulletList, FrameSeconds, [](const EnemyBullet& b) { return b.z > 0.0f; },
      ReleaseEnemyBullet);
}

void UpdatePlayerShots() {
  MoveOrRelease(
      ShotList, FrameSeconds, [](const PlayerShot& s) { return s.z < -15.0f; }, ReleasePlayerShot);
}

void ResetPlayer() {
  Ship.x = 0.0f;
  Ship.y = 0.0f;
  Ship.z = 5.0f;
  Ship.half_x = Ship.half_y = Ship.half_z = 0.2f;
  Ship.Throttle = 0.0f;
  Ship.Energy = 10;
  Ship.Roll = 0.0f;
  Ship.Pitch = 0.0f;
  Ship.contact_damage = 1;
  Score = 0;
  ResetShotPool();
}
