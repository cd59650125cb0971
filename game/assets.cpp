#include "game/assets.h"

int32_t LoadingPicture;
int32_t TitlePicture;
int32_t NumberPicture;
int32_t ShotSound;
TextureNo EnemyTextures[DrawnEnemyTypes];
TextureNo BossTexture;
TextureNo BulletTexture;

ModelNo ShipModel;
ModelNo ShotModels[ShotPoolSize];
ModelNo EnemyModels[DrawnEnemyTypes][ModelsPerEnemyType];
ModelNo BossModel;
ModelNo BulletModels[BulletPoolSize];
Star StarField[StarCount];
