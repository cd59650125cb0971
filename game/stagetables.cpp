// The stage script, written as waves and expanded at compile time into the
// three identical tables of spawn records.
#include "game/stagetables.h"

#include <bit>
#include <cstddef>

static_assert(std::endian::native == std::endian::little, "spawn records are stored little-endian");
static_assert(sizeof(SpawnEntry) == 72);
static_assert(offsetof(SpawnEntry, time) == 0);
static_assert(offsetof(SpawnEntry, type) == 8);
static_assert(offsetof(SpawnEntry, padding) == 10);
static_assert(offsetof(SpawnEntry, x) == 16);
static_assert(offsetof(SpawnEntry, y) == 24);
static_assert(offsetof(SpawnEntry, z) == 32);
static_assert(offsetof(SpawnEntry, vx) == 40);
static_assert(offsetof(SpawnEntry, vy) == 48);
static_assert(offsetof(SpawnEntry, vz) == 56);
static_assert(offsetof(SpawnEntry, reserved) == 64);

namespace {

struct Spot {
  double x, y;
};

// A wave of enemies of one type. The n-th enemy spawns at time + n * step at
// the n-th spot; every enemy starts at z = -20 and flies straight at vz.
struct Wave {
  double time;
  double step;
  int16_t type;
  int count;
  double vz;
  Spot spots[5];
};

constexpr Wave Waves[] = {
    {800, 100, 0, 5, 3.0, {{1, 0.7}, {1, 0.7}, {1, 0.7}, {1, 0.7}, {1, 0.7}}},
    {1600, 0, 1, 5, 2.8, {{0, -1.5}, {0, 1.5}, {-1.5, 0}, {1.5, 0}, {0, 0}}},
    {2000, 0, 2, 4, 3.1, {{3, 3}, {-3, 3}, {3, -3}, {-3, -3}}},
    {2000, 0, 2, 1, 3.5, {{0, 0}}},
    {2400, 0, 3, 5, 3.6, {{2, 2}, {-2, 2}, {2, -2}, {-2, -2}, {0, 0}}},
    {2800, 100, 0, 5, 3.3, {{-1.5, -1.5}, {-1.5, -1.5}, {-1.5, -1.5}, {-1.5, -1.5}, {-1.5, -1.5}}},
    {3500, 0, 2, 4, 3.4, {{0, 1.5}, {0, -1.5}, {1.5, 0}, {-1.5, 0}}},
    {3800, 0, 3, 4, 3.4, {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}},
    {4300, 100, 1, 5, 2.8, {{-1, 1}, {1, -1}, {-1, -1}, {1, 1}, {0, 0}}},
    {5400, 0, 2, 1, 3.3, {{0, 0}}},
    {5400, 0, 3, 4, 3.3, {{2.5, 2.5}, {2.5, -2.5}, {-2.5, 2.5}, {-2.5, -2.5}}},
    {6000, 0, 1, 4, 2.9, {{0.5, 0.5}, {0.5, -0.5}, {-0.5, 0.5}, {-0.5, -0.5}}},
    {6500, 100, 0, 5, 3.3, {{1.2, -0.6}, {1.2, -0.6}, {1.2, -0.6}, {1.2, -0.6}, {1.2, -0.6}}},
    {7400, 0, 1, 5, 2.7, {{0, 0}, {0.8, 0.8}, {-0.8, 0.8}, {0.8, -0.8}, {-0.8, -0.8}}},
    {7900, 0, 2, 4, 3.3, {{0, 1}, {0, -1}, {1, 0}, {-1, 0}}},
    {8300, 0, 3, 4, 3.4, {{2, 2}, {-2, 2}, {2, -2}, {-2, -2}}},
    {8800, 100, 0, 5, 3.4, {{-1.8, 1.3}, {-1.8, 1.3}, {-1.8, 1.3}, {-1.8, 1.3}, {-1.8, 1.3}}},
    {9700, 0, 1, 4, 2.8, {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}},
    {10400, 0, 3, 5, 3.2, {{1, 1}, {2, 2}, {2, 0}, {0, 2}, {0, 0}}},
    {11000, 100, 2, 5, 3.5, {{-1, -1}, {0, 0}, {-2, -2}, {-2, 0}, {0, -2}}},
    {12000, 100, 0, 4, 3.3, {{1.7, 1.7}, {-1.7, 1.7}, {1.7, -1.7}, {-1.7, -1.7}}},
    {12900, 100, 3, 5, 3.4, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {13800, 100, 1, 5, 2.8, {{0, 0}, {-0.8, 0.8}, {0.8, -0.8}, {-0.8, 0.8}, {-0.8, -0.8}}},
    {14800, 0, 2, 5, 3.3, {{1.7, 1.7}, {-1.7, 1.7}, {1.7, -1.7}, {-1.7, -1.7}, {0, 0}}},
    {15400, 0, 3, 4, 3.4, {{0.4, 0.4}, {-0.4, 0.4}, {0.4, -0.4}, {-0.4, -0.4}}},
    {16300, 0, 4, 1, 3.0, {{0, 0}}},
};

constexpr int EnemiesInWaves() {
  int total = 0;
  for (const Wave& wave : Waves) total += wave.count;
  return total;
}
static_assert(EnemiesInWaves() == StageEnemyCount);

constexpr SpawnEntry Record(double time, int16_t type, double x, double y, double vz) {
  return {time, type, {}, x, y, -20.0, 0.0, 0.0, vz, 0.0};
}

constexpr std::array<SpawnEntry, StageCount * StageTableLength> BuildTables() {
  std::array<SpawnEntry, StageCount * StageTableLength> tables{};
  for (int stage = 0; stage < StageCount; ++stage) {
    int at = stage * StageTableLength;
    for (const Wave& wave : Waves)
      for (int n = 0; n < wave.count; ++n)
        tables[at++] =
            Record(wave.time + n * wave.step, wave.type, wave.spots[n].x, wave.spots[n].y, wave.vz);
    tables[at] = Record(StageEndTime, 0, 0.0, 0.0, 3.3);
  }
  return tables;
}

}  // namespace

constinit const std::array<SpawnEntry, StageCount* StageTableLength> StageTables = BuildTables();
