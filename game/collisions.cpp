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
  float half_x, half_y, half_z;
};

template <typename Record>
Box BoxOf(const Record& r) {
  return {r.x, r.y, r.z, r.half_x, r.half_y, r.half_z};
}

// Boxes that only touch do not overlap.
bool Overlap(const Box& a, const Box& b) {
  return std::fabs(a.x - b.x) < a.half_x + b.half_x && std::fabs(a.y - b.y) < a.half_y + b.half_y &&
         std::fabs(a.z - b.z) < a.half_z + b.half_z;
}

// The first shot that overlaps the enemy damages it and is used up, even when
// the enemy cannot be damaged; returns DamageEnemy's result.
int32_t HitByFirstShot(Enemy& enemy) {
  const Box enemy_box = BoxOf(enemy);
  for (PlayerShot* shot = ShotList; shot; shot = shot->next) {
    if (!Overlap(BoxOf(*shot), enemy_box)) continue;
    int32_t destroyed_boss = DamageEnemy(enemy, shot->damage);
    ReleasePlayerShot(*shot);
    return destroyed_boss;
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
  enemy.hit_points -= damage;
  if (enemy.hit_points > 0) return 0;
  enemy.behaviour = BehaveDying;
  return enemy.type >= BossType ? 1 : 0;
}

int32_t CheckCollisions() {
  const Box ship = BoxOf(Ship);
  int32_t boss_destroyed = 0;
  for (Enemy* enemy = EnemyList; enemy; enemy = enemy->next) {
    if (Overlap(BoxOf(*enemy), ship)) {
      Ship.Energy -= enemy->contact_damage;
      boss_destroyed |= DamageEnemy(*enemy, Ship.contact_damage);
    } else {
      boss_destroyed |= HitByFirstShot(*enemy);
    }
  }
  HitShipByFirstBullet(ship);
  return boss_destroyed;
}
