#include "game/trace.h"

#include <cstdio>

#include "app/application.h"
#include "draw/transition.h"
#include "game/objects.h"
#include "game/stage.h"

namespace {

template <typename Record>
int CountList(const Record* head) {
  int n = 0;
  for (; head; head = head->next) ++n;
  return n;
}

}  // namespace

// Floats are written with nine significant digits, enough to tell any two
// single-precision values apart.
std::string TraceLine(int64_t frame) {
  int enemies[EnemyTypeCount] = {};
  for (const Enemy* e = EnemyList; e; e = e->next)
    if (e->type >= 0 && e->type < EnemyTypeCount) ++enemies[e->type];
  char line[512];
  std::snprintf(line, sizeof line,
                "{\"frame\":%lld,\"GameState\":%d,\"FrameSeconds\":%.9g,\"GameTime\":%.9g,"
                "\"StageTimer\":%.9g,\"StageIndex\":%d,\"ship\":[%.9g,%.9g,%.9g],\"Roll\":%.9g,"
                "\"Pitch\":%.9g,\"Energy\":%d,\"Score\":%d,\"HighScore\":%d,"
                "\"enemies\":[%d,%d,%d,%d,%d],\"bullets\":%d,\"shots\":%d,\"WipeState\":%d}\n",
                static_cast<long long>(frame), GameState, FrameSeconds, GameTime, StageTimer,
                StageIndex, Ship.x, Ship.y, Ship.z, Ship.Roll, Ship.Pitch, Ship.Energy, Score,
                HighScore, enemies[0], enemies[1], enemies[2], enemies[3], enemies[4],
                CountList(BulletList), CountList(ShotList), WipeState);
  return line;
}
