// Everything the loading state loads once and the title and play states use:
// picture, sound and texture handles, the model handles of every pooled
// object, and the star field.
#pragma once

#include <cstdint>

#include "game/objects.h"
#include "scene/direct3d.h"

constexpr int StarCount = 100;
constexpr int ModelsPerEnemyType = 5;
constexpr int DrawnEnemyTypes = 4;  // types 0..3; the boss has its own model

struct Star {
  float x, y, z;
  ModelNo model;
};

extern int32_t LoadingPicture;
extern int32_t TitlePicture;
extern int32_t NumberPicture;
extern int32_t ShotSound;  // ExplosionSound lives with the collisions
extern TextureNo EnemyTextures[DrawnEnemyTypes];
extern TextureNo BossTexture;
extern TextureNo BulletTexture;

extern ModelNo ShipModel;
extern ModelNo ShotModels[ShotPoolSize];
extern ModelNo EnemyModels[DrawnEnemyTypes][ModelsPerEnemyType];
extern ModelNo BossModel;
extern ModelNo BulletModels[BulletPoolSize];
extern Star StarField[StarCount];
