#include "game/assets.h"

int32_t LoadingPicture;
int32_t TitlePicture;
int32_t NumberPicture;
int32_t ShotSound;
int32_t EnemyTextures[DrawnEnemyTypes];
int32_t BossTexture;
int32_t BulletTexture;

int32_t ShipModel;
int32_t ShotModels[ShotPoolSize];
int32_t EnemyModels[DrawnEnemyTypes][ModelsPerEnemyType];
int32_t BossModel;
int32_t BulletModels[BulletPoolSize];
Star StarField[StarCount];
