// Collisions between the ship, enemies, shots and bullets; damage and the
// explosion sound. Boxes overlap when, on every axis, the distance between
// centres is strictly less than the sum of the half extents.
#pragma once

#include <cstdint>

#include "game/objects.h"

extern int32_t ExplosionSound;  // SoundNo of the explosion, set by the loading state

int32_t
CheckCollisions();  // one pass over ship, enemies, shots and bullets; 1 if a boss was destroyed
int32_t DamageEnemy(
    Enemy& enemy,
    int32_t damage);   // 1 if this call destroyed a boss; does nothing to an invulnerable enemy
void PlayExplosion();  // plays ExplosionSound (silent when sound is off)
