// Enemy behaviours. Timers are centiseconds; positions advance by velocity
// times FrameSeconds, but homing steers by a fixed step per frame.
#include "game/behaviours.h"

#include <cstdlib>

#include "app/application.h"
#include "game/stage.h"

namespace {

// Where the enemy would be after this frame, using the velocity held on entry.
GamePoint NextPosition(const Enemy& enemy) {
  return {enemy.x + enemy.vx * FrameSeconds, enemy.y + enemy.vy * FrameSeconds,
          enemy.z + enemy.vz * FrameSeconds};
}

void StorePosition(Enemy& enemy, const GamePoint& at) {
  enemy.x = at.x;
  enemy.y = at.y;
  enemy.z = at.z;
}

// The ordinary types leave rather than cross the camera plane; the enemy is
// released at its last position.
int32_t KeepUnlessPastCamera(Enemy& enemy, const GamePoint& next) {
  if (next.z > 0.0f) return 0;
  StorePosition(enemy, next);
  return 1;
}

bool InWindow(float timer, float start, float end) { return timer >= start && timer < end; }

// Sideways velocity toward the ship, from the enemy's position before this frame's move.
void AimAtShip(Enemy& enemy, float speed) {
  enemy.vx = enemy.x < Ship.x ? speed : -speed;
  enemy.vy = enemy.y < Ship.y ? speed : -speed;
}

// Straight along z at this speed, no sideways drift.
void MoveStraight(Enemy& enemy, float vz) {
  enemy.vx = 0.0f;
  enemy.vy = 0.0f;
  enemy.vz = vz;
}

void FireStraight(const GamePoint& from, float vz) {
  SpawnEnemyBullet(from.x, from.y, from.z, 0.0f, 0.0f, vz, 0);
}

// One homing step on one axis: toward the ship, limit tested before the step.
float SteerToward(float coordinate, float ship_coordinate, float velocity) {
  if (coordinate < ship_coordinate) return velocity < 0.8f ? velocity + 0.07f : velocity;
  return velocity > -0.8f ? velocity - 0.07f : velocity;
}

// A random sideways component -1.5 .. 1.5 in steps of 0.1.
float ScatterComponent() { return static_cast<float>((15 - std::rand() % 31) * 0.1); }

// Ten bullets with random sideways velocities, as many as free records allow.
void FireVolley(const GamePoint& from) {
  for (int i = 0; i < 10; ++i) {
    float vy = ScatterComponent();
    float vx = ScatterComponent();
    SpawnEnemyBullet(from.x, from.y, from.z, vx, vy, 5.0f, 0);
  }
}

}  // namespace

void UpdateEnemies() {
  SpawnEnemies();
  for (Enemy* enemy = EnemyList; enemy;) {
    enemy->timer += 100.0f * FrameSeconds;
    enemy = enemy->behaviour(*enemy) ? enemy->next : ReleaseEnemy(*enemy);
  }
}

int32_t BehaveRetreat(Enemy& enemy) {
  const GamePoint next = NextPosition(enemy);
  if (InWindow(enemy.timer, 400.0f, 500.0f)) {
    enemy.timer = 500.0f;  // once only
    enemy.vx = enemy.x >= 0.0f ? -0.6f : 0.6f;
    enemy.vy = enemy.y >= 0.0f ? -0.6f : 0.6f;
    enemy.vz = -3.0f;
  }
  if (enemy.timer >= 800.0f) MoveStraight(enemy, 3.0f);
  return KeepUnlessPastCamera(enemy, next);
}

int32_t BehaveShooter(Enemy& enemy) {
  const GamePoint next = NextPosition(enemy);
  if (enemy.timer >= 250.0f) {
    enemy.timer = 0.0f;
    FireStraight(next, 5.0f);
  }
  return KeepUnlessPastCamera(enemy, next);
}

int32_t BehaveHoming(Enemy& enemy) {
  const GamePoint next = NextPosition(enemy);
  enemy.vx = SteerToward(enemy.x, Ship.x, enemy.vx);
  enemy.vy = SteerToward(enemy.y, Ship.y, enemy.vy);
  if (InWindow(enemy.timer, 200.0f, 300.0f)) {
    enemy.timer = 300.0f;  // fires once
    FireStraight(next, 7.0f);
  }
  return KeepUnlessPastCamera(enemy, next);
}

int32_t BehaveStalker(Enemy& enemy) {
  // Four 20-centisecond windows, each aiming once; the second also fires.
  struct AimWindow {
    float start;
    bool fires;
    float timer_after;
  };
  static constexpr AimWindow AimWindows[] = {
      {100.0f, false, 120.0f},
      {170.0f, true, 190.0f},
      {240.0f, false, 260.0f},
      {310.0f, false, 0.0f},  // the cycle starts over
  };
  const GamePoint next = NextPosition(enemy);
  if (enemy.z <= -10.0f) {
    for (const AimWindow& window : AimWindows) {
      if (!InWindow(enemy.timer, window.start, window.start + 20.0f)) continue;
      if (window.fires) FireStraight(next, 6.5f);
      enemy.timer = window.timer_after;
      AimAtShip(enemy, 0.7f);
    }
  } else {
    MoveStraight(enemy, 5.0f);
  }
  return KeepUnlessPastCamera(enemy, next);
}

int32_t BehaveBoss(Enemy& enemy) {
  static constexpr float VolleyStarts[] = {500.0f, 670.0f, 840.0f, 1010.0f};
  const GamePoint next = NextPosition(enemy);
  enemy.vulnerable = enemy.vz < 0.0f ? 1 : 0;
  if (enemy.timer < 400.0f) {
    // still approaching
  } else if (enemy.timer < 500.0f) {
    enemy.timer = 500.0f;
    enemy.vx = enemy.vy = enemy.vz = 0.0f;
  } else if (enemy.timer >= 1100.0f) {
    enemy.vulnerable = 1;
    enemy.vx = enemy.vy = enemy.vz = 0.0f;
    if (enemy.timer >= 1200.0f) enemy.vz = 4.1f;
    if (enemy.z > -2.0f) {
      enemy.vz = -2.0f;
      enemy.timer = 150.0f;  // backs off, and the cycle restarts
    }
  } else {
    for (float start : VolleyStarts) {
      if (!InWindow(enemy.timer, start, start + 20.0f)) continue;
      enemy.timer = start + 20.0f;
      FireVolley(next);
      AimAtShip(enemy, 0.8f);
      break;
    }
  }
  StorePosition(enemy, next);
  return 1;
}

int32_t BehaveDying(Enemy& enemy) {
  Score += static_cast<int16_t>(EnemyType[enemy.type].score);
  if (Score > HighScore) HighScore = Score;
  return 0;
}
