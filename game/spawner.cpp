// The stage state and the spawner that turns due stage-table records into enemies.
#include "game/stage.h"

#include "game/objects.h"
#include "game/pool.h"

int32_t StageIndex;
const SpawnEntry* SpawnCursor;
float GameTime;
float StageTimer;
GamePoint CameraPos;

void InitStage(int16_t stage) {
  SpawnCursor = &StageTables[stage * StageTableLength];
  ResetEnemyPool();
  ResetBulletPool();
}

// A record that finds the pool full stays at the cursor, holding back every
// later record until an enemy is released. A stage that outlasts its end
// record runs on into the zero records and the next table; the cursor stops
// at the end of the last table rather than reading past it.
void SpawnEnemies() {
  const SpawnEntry* tables_end = StageTables.data() + StageTables.size();
  while (SpawnCursor != tables_end && SpawnCursor->time <= GameTime) {
    Enemy* enemy = TakeFree(FreeEnemies, EnemyList);
    if (!enemy) return;
    const SpawnEntry& entry = *SpawnCursor;
    const EnemyTypeRow& row = EnemyType[entry.type];
    enemy->type = entry.type;
    enemy->x = static_cast<float>(entry.x);
    enemy->y = static_cast<float>(entry.y);
    enemy->z = static_cast<float>(entry.z);
    enemy->vx = static_cast<float>(entry.vx);
    enemy->vy = static_cast<float>(entry.vy);
    enemy->vz = static_cast<float>(entry.vz);
    enemy->half_x = static_cast<float>(row.half_x);
    enemy->half_y = static_cast<float>(row.half_y);
    enemy->half_z = static_cast<float>(row.half_z);
    enemy->hit_points = row.hit_points;
    enemy->contact_damage = row.contact_damage;
    enemy->behaviour = row.behaviour;
    enemy->timer = 0.0f;
    enemy->spin = 0.0f;
    enemy->vulnerable = 1;
    ++SpawnCursor;
  }
}
