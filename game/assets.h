// Everything the loading state loads once and the title and play states use:
// picture, sound and texture handles, the model handles of every pooled
// object, and the star field.
#pragma once

#include <cstdint>

#include "game/objects.h"

constexpr int StarCount = 100;
constexpr int ModelsPerEnemyType = 5;
constexpr int DrawnEnemyTypes = 4;      // types 0..3; the boss has its own model

struct Star {
    float x, y, z;
    int32_t model;
};

extern int32_t LoadingPicture;
extern int32_t TitlePicture;
extern int32_t NumberPicture;
extern int32_t ShotSound;               // ExplosionSound lives with the collisions
extern int32_t EnemyTextures[DrawnEnemyTypes];
extern int32_t BossTexture;
extern int32_t BulletTexture;

extern int32_t ShipModel;
extern int32_t ShotModels[ShotPoolSize];
extern int32_t EnemyModels[DrawnEnemyTypes][ModelsPerEnemyType];
extern int32_t BossModel;
extern int32_t BulletModels[BulletPoolSize];
extern Star StarField[StarCount];
