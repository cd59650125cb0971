// Enemy behaviours and the per-frame enemy update. A behaviour moves its enemy,
// changes its velocity at fixed moments of the enemy's timer, fires bullets,
// and returns nonzero to keep the enemy or 0 to have it released.
#pragma once

#include <cstdint>

#include "game/objects.h"

void UpdateEnemies();  // spawns due enemies, then advances every timer and runs every behaviour

int32_t BehaveRetreat(Enemy& enemy);  // type 0: backs away once at timer 400, dives from 800
int32_t BehaveShooter(Enemy& enemy);  // type 1: flies straight, fires every 2.5 s
int32_t BehaveHoming(
    Enemy& enemy);  // type 2: steers toward the ship a fixed step per frame, fires once at 2 s
int32_t BehaveStalker(Enemy& enemy);  // type 3: re-aims four times a cycle while far, then dives
int32_t BehaveBoss(
    Enemy& enemy);  // type 4: approach, halt, four volleys, hold, charge, back off; never leaves
int32_t BehaveDying(Enemy& enemy);  // destroyed: adds the type's score, raises HighScore, returns 0
