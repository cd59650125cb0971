// The three stage scripts compiled into the program: tables of timed spawn
// records, played in the cycle 0, 1, 2, 0 ... All three hold the same script:
// 108 enemy records in ascending time, an end record whose time a stage never
// reaches, and zero records that are never read.
#pragma once

#include <array>
#include <cstdint>

// One spawn record, 72 bytes little-endian. Times are GameTime centiseconds.
struct SpawnEntry {
  double time;         // GameTime at which the enemy spawns
  int16_t type;        // EnemyType row 0..4
  uint8_t padding[6];  // zero
  double x, y, z;
  double vx, vy, vz;
  double reserved;  // 0.0, never read
};

constexpr int StageCount = 3;
constexpr int StageTableLength = 150;      // records per table
constexpr int StageEnemyCount = 108;       // enemy records before the end record
constexpr double StageEndTime = 999999.0;  // time of the end record

extern const std::array<SpawnEntry, StageCount * StageTableLength>
    StageTables;  // table s starts at record 150 * s
