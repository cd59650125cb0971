// The records of everything that moves in a stage: the player's ship, and the
// enemies, enemy bullets and player shots kept in three fixed pools.
//
// Game space: x to the right, y downward on the screen, z toward the viewer.
// Enemies come from z = -20 toward the camera plane z = 0; the ship flies at
// z = -2. Velocities are units per second, angles degrees, timers centiseconds.
//
// Each pool is a static array with a free list (a stack through next) and a
// doubly linked active list. New records go to the head of the active list, so
// a walk from the head meets the most recent record first. A spawn that finds
// the free list empty does nothing.
#pragma once

#include <cstdint>

struct Enemy;

// An enemy's per-frame behaviour: returns nonzero to keep the enemy, 0 to have
// it released.
using EnemyBehaviour = int32_t (*)(Enemy& enemy);

struct PlayerShip {
  float x, y, z;
  float vx, vy;                  // easy-control velocity, -1, 0 or +1; not reset
  float half_x, half_y, half_z;  // collision box half extents
  int32_t Energy;                // the game ends when this is 0 or less
  int32_t contact_damage;        // hit points an enemy loses when it touches the ship
  float Roll;                    // degrees, 0 <= Roll < 360
  float Pitch;                   // degrees, easy control only, -30..30
  float Throttle;                // standard control only, -1, 0 or +1
};

struct Enemy {
  int16_t type;  // row of EnemyType, -1 while free
  float x, y, z;
  float vx, vy, vz;
  float half_x, half_y, half_z;
  int32_t hit_points;      // can fall below 0
  int32_t contact_damage;  // Energy the ship loses on contact
  float timer;             // centiseconds since spawn, rewound by behaviours
  float spin;              // drawing angle, advanced by the play state
  int32_t vulnerable;      // 1 when shots and the ship can damage it
  EnemyBehaviour behaviour;
  Enemy* next;
  Enemy* previous;
};

struct EnemyBullet {
  float x, y, z;
  float vx, vy, vz;
  float half_x, half_y, half_z;
  int32_t damage;  // Energy the ship loses when hit
  int16_t kind;    // -1 while free
  float spin;      // kept across reuse of the record
  EnemyBullet* next;
  EnemyBullet* previous;
};

struct PlayerShot {
  float x, y, z;
  float vx, vy, vz;
  float half_x, half_y, half_z;
  int32_t damage;  // hit points an enemy loses when hit
  float spin;      // kept across reuse of the record
  int16_t kind;    // -1 while free
  PlayerShot* next;
  PlayerShot* previous;
};

// One row of the constant enemy type table.
struct EnemyTypeRow {
  int16_t hit_points;
  int16_t contact_damage;
  int32_t score;
  double half_x, half_y, half_z;
  EnemyBehaviour behaviour;
};

constexpr int EnemyTypeCount = 5;
constexpr int16_t BossType = 4;
constexpr int EnemyPoolSize = 20;
constexpr int BulletPoolSize = 10;
constexpr int ShotPoolSize = 10;

extern const EnemyTypeRow EnemyType[EnemyTypeCount];

extern PlayerShip Ship;
extern int32_t Score;      // this stage's score, 0 at every stage start
extern int32_t HighScore;  // best score of the run, only ever raised

extern Enemy EnemyPool[EnemyPoolSize];
extern EnemyBullet BulletPool[BulletPoolSize];
extern PlayerShot ShotPool[ShotPoolSize];
extern Enemy* EnemyList;         // active enemies, newest first
extern EnemyBullet* BulletList;  // active bullets, newest first
extern PlayerShot* ShotList;     // active shots, newest first
extern Enemy* FreeEnemies;       // free-list heads
extern EnemyBullet* FreeBullets;
extern PlayerShot* FreeShots;

void ResetEnemyPool();   // every enemy record free, in index order; EnemyList empty
void ResetBulletPool();  // the same for bullets and BulletList
void ResetShotPool();    // the same for shots and ShotList

void SpawnEnemyBullet(float x, float y, float z, float vx, float vy, float vz,
                      int16_t kind);  // fires one bullet if one is free
void SpawnPlayerShot(float x, float y, float z, float vx, float vy, float vz,
                     int16_t kind);  // fires one shot if one is free

Enemy* ReleaseEnemy(Enemy& enemy);  // back to the free list; returns its follower in EnemyList
EnemyBullet* ReleaseEnemyBullet(EnemyBullet& bullet);  // the same for a bullet
PlayerShot* ReleasePlayerShot(PlayerShot& shot);       // the same for a shot

void UpdateEnemyBullets();  // moves every bullet; releases those already past z = 0
void UpdatePlayerShots();   // moves every shot; releases those already beyond z = -15
void ResetPlayer();         // ship back to its start, Energy 10, Score 0, shots cleared
