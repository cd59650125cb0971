// The stage state, stage start and the spawner that turns due stage-table
// records into enemies.
#pragma once

#include <cstdint>

#include "game/stagetables.h"

struct GamePoint {
  float x, y, z;
};

extern int32_t StageIndex;             // table for the next StartStage, 0..2
extern const SpawnEntry* SpawnCursor;  // next record of the current table
extern float GameTime;                 // stage clock, centiseconds from stage start
extern float StageTimer;               // stage phase clock, -500 at stage start
extern GamePoint CameraPos;            // camera 1 as the play states drive it

void StartStage();  // restarts music, clocks, ship and pools with the next table; camera to (-3,
                    // -3, 0)
void InitStage(
    int16_t stage);   // cursor to the start of table stage; enemy and bullet pools emptied
void SpawnEnemies();  // spawns every due record while an enemy record is free, in table order
