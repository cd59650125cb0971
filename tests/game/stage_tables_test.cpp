// Contents of the three compiled stage tables.
#include <cstring>

#include <gtest/gtest.h>

#include "game/stagetables.h"

namespace {

const SpawnEntry* Table(int stage) { return &StageTables[stage * StageTableLength]; }

TEST(StageTables, EveryTableHoldsTheSameScript) {
  ASSERT_EQ(StageTables.size(), 450u);
  EXPECT_EQ(0, std::memcmp(Table(0), Table(1), StageTableLength * sizeof(SpawnEntry)));
  EXPECT_EQ(0, std::memcmp(Table(0), Table(2), StageTableLength * sizeof(SpawnEntry)));
}

TEST(StageTables, EnemyRecordsByTypeInAscendingTime) {
  const SpawnEntry* t = Table(0);
  int perType[5] = {};
  static const uint8_t zeroPadding[6] = {};
  for (int i = 0; i < StageEnemyCount; ++i) {
    SCOPED_TRACE(i);
    ASSERT_GE(t[i].type, 0);
    ASSERT_LE(t[i].type, 4);
    ++perType[t[i].type];
    if (i > 0) {
      EXPECT_GE(t[i].time, t[i - 1].time);
    }
    EXPECT_EQ(t[i].z, -20.0);
    EXPECT_EQ(t[i].vx, 0.0);
    EXPECT_EQ(t[i].vy, 0.0);
    EXPECT_EQ(t[i].reserved, 0.0);
    EXPECT_EQ(0, std::memcmp(t[i].padding, zeroPadding, sizeof zeroPadding));
  }
  EXPECT_EQ(perType[0], 24);
  EXPECT_EQ(perType[1], 28);
  EXPECT_EQ(perType[2], 24);
  EXPECT_EQ(perType[3], 31);
  EXPECT_EQ(perType[4], 1);
}

struct Expected {
  int index;
  double time;
  int16_t type;
  double x, y, vz;
};

// First, last and inner records of waves, where a misplaced wave would show.
const Expected Samples[] = {
    {0, 800, 0, 1, 0.7, 3.0},         {4, 1200, 0, 1, 0.7, 3.0},
    {5, 1600, 1, 0, -1.5, 2.8},       {9, 1600, 1, 0, 0, 2.8},
    {10, 2000, 2, 3, 3, 3.1},         {14, 2000, 2, 0, 0, 3.5},
    {19, 2400, 3, 0, 0, 3.6},         {24, 3200, 0, -1.5, -1.5, 3.3},
    {37, 4700, 1, 0, 0, 2.8},         {38, 5400, 2, 0, 0, 3.3},
    {42, 5400, 3, -2.5, -2.5, 3.3},   {46, 6000, 1, -0.5, -0.5, 2.9},
    {47, 6500, 0, 1.2, -0.6, 3.3},    {52, 7400, 1, 0, 0, 2.7},
    {69, 9200, 0, -1.8, 1.3, 3.4},    {73, 9700, 1, -1, -1, 2.8},
    {76, 10400, 3, 2, 0, 3.2},        {82, 11300, 2, -2, 0, 3.5},
    {87, 12300, 0, -1.7, -1.7, 3.3},  {92, 13300, 3, 0, 0, 3.4},
    {95, 14000, 1, 0.8, -0.8, 2.8},   {98, 14800, 2, 1.7, 1.7, 3.3},
    {106, 15400, 3, -0.4, -0.4, 3.4}, {107, 16300, 4, 0, 0, 3.0},
};

TEST(StageTables, WavesStandWhereTheScriptPutsThem) {
  const SpawnEntry* t = Table(0);
  for (const Expected& e : Samples) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(t[e.index].time, e.time);
    EXPECT_EQ(t[e.index].type, e.type);
    EXPECT_EQ(t[e.index].x, e.x);
    EXPECT_EQ(t[e.index].y, e.y);
    EXPECT_EQ(t[e.index].vz, e.vz);
  }
}

TEST(StageTables, EndRecordThenZeroRecords) {
  for (int stage = 0; stage < StageCount; ++stage) {
    SCOPED_TRACE(stage);
    const SpawnEntry& end = Table(stage)[StageEnemyCount];
    EXPECT_EQ(end.time, 999999.0);
    EXPECT_EQ(end.type, 0);
    EXPECT_EQ(end.x, 0.0);
    EXPECT_EQ(end.y, 0.0);
    EXPECT_EQ(end.z, -20.0);
    EXPECT_EQ(end.vz, 3.3);
    static const SpawnEntry zero{};
    int zeroRecords = 0;
    for (int i = StageEnemyCount + 1; i < StageTableLength; ++i)
      zeroRecords += std::memcmp(&Table(stage)[i], &zero, sizeof zero) == 0;
    EXPECT_EQ(zeroRecords, 41);
  }
}

}  // namespace
