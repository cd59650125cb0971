// Collisions, damage and the explosion sound. Score is not added here: a
// destroyed enemy turns to BehaveDying, which scores in the next update.
#include "game/collisions.h"

#include <cmath>

#include "game/behaviours.h"
#include "sound/directsound.h"

int32_t ExplosionSound;

namespace {

struct Box {
  float x, y, z;
  float halfX, halfY, halfZ;
};

template <typename Record>
Box BoxOf(const Record& r) {
  return {r.x, r.y, r.z, r.halfX, r.halfY, r.halfZ};
}

// Boxes that only touch do not overlap.
bool Overlap(const Box& a, const Box& b) {
  return std::fabs(a.x - b.x) < a.halfX + b.halfX && std::fabs(a.y - b.y) < a.halfY + b.halfY &&
         std::fabs(a.z - b.z) < a.halfZ + b.halfZ;
}

// The first shot that overlaps the enemy damages it and is used up, even when
// the enemy cannot be damaged; returns DamageEnemy's result.
int32_t HitByFirstShot(Enemy& enemy) {
  const Box enemyBox = BoxOf(enemy);
  for (PlayerShot* shot = ShotList; shot; shot = shot->next) {
    if (!Overlap(BoxOf(*shot), enemyBox)) continue;
    int32_t destroyedBoss = DamageEnemy(enemy, shot->damage);
    ReleasePlayerShot(*shot);
    return destroyedBoss;
  }
  return 0;
}

// At most one bullet, the first in BulletList, hits the ship per frame.
void HitShipByFirstBullet(const Box& ship) {
  for (EnemyBullet* bullet = BulletList; bullet; bullet = bullet->next) {
    if (!Overlap(BoxOf(*bullet), ship)) continue;
    Ship.Energy -= bullet->damage;
    PlayExplosion();
    ReleaseEnemyBullet(*bullet);
    return;
  }
}

}  // namespace

void PlayExplosion() { DirectSound::Play(ExplosionSound); }

int32_t DamageEnemy(Enemy& enemy, int32_t damage) {
  if (!enemy.vulnerable) return 0;
  PlayExplosion();
  enemy.hitPoints -= damage;
  if (enemy.hitPoints > 0) return 0;
  enemy.behaviour = BehaveDying;
  return enemy.type >= BossType ? 1 : 0;
}

int32_t CheckCollisions() {
  const Box ship = BoxOf(Ship);
  int32_t bossDestroyed = 0;
  for (Enemy* enemy = EnemyList; enemy; enemy = enemy->next) {
    if (Overlap(BoxOf(*enemy), ship)) {
      Ship.Energy -= enemy->contactDamage;
      bossDestroyed |= DamageEnemy(*enemy, Ship.contactDamage);
    } else {
      bossDestroyed |= HitByFirstShot(*enemy);
    }
  }
  HitShipByFirstBullet(ship);
  return bossDestroyed;
}
