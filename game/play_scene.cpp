// Turns the game objects into the play frame's picture. Models are never
// created during play: each pooled object has its model, shown and placed when
// the object is active and hidden otherwise, every frame.
#include "game/play_scene.h"

#include <cmath>
#include <cstdio>

#include "app/application.h"
#include "draw/directdraw.h"
#include "game/assets.h"
#include "game/stage.h"
#include "scene/direct3d.h"

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

// An angle truncated toward zero, then reduced to 0..359 as a whole number of degrees.
float WholeDegrees(float angle) { return static_cast<float>(static_cast<int32_t>(angle) % 360); }

// Advances a spin and turns the model about Z by it.
void SpinZ(ModelNo model, float& spin, float degrees_per_second) {
  spin += degrees_per_second * FrameSeconds;
  Direct3D::RotateZ(model, WholeDegrees(spin));
}

void PlaceStars() {
  for (Star& star : StarField) {
    star.z += 3.0f * FrameSeconds;
    Direct3D::SetPosition(star.model, star.x, star.y, star.z);
    if (star.z > -30.0f)
      star.z = -70.0f;  // drawn at -30 this frame, back at the far end next frame
  }
}

void PlaceShip(ControlScheme scheme) {
  Direct3D::SetPosition(ShipModel, Ship.x, Ship.y, Ship.z);
  if (scheme == ControlScheme::Easy) {
    // The nose tilt is shared between yaw and pitch according to the bank angle.
    double roll = Ship.Roll * DegreesToRadians;
    auto yaw = static_cast<int32_t>(std::sin(roll) * Ship.Pitch);
    auto pitch = static_cast<int32_t>(std::cos(roll) * Ship.Pitch);
    Direct3D::RotateY(ShipModel, static_cast<float>((yaw + 360) % 360));
    Direct3D::RotateX(ShipModel, static_cast<float>((pitch + 360) % 360));
    Direct3D::RotateZ(ShipModel, Ship.Roll);
    return;
  }
  Direct3D::RotateZ(ShipModel, Ship.Roll);
  if (StageTimer >= 0.0f && StageTimer <= 400.0f)
    Direct3D::Follow(ShipModel, 0.0f, 0.0f, 2.0f);
  else if (StageTimer > 400.0f)
    Direct3D::SetCameraPosition(1, Ship.x, Ship.y, 0.0f);  // stays behind while the ship flies off
}

void PlaceShots() {
  int i = 0;
  for (PlayerShot* shot = ShotList; shot && i < ShotPoolSize; shot = shot->next, ++i) {
    Direct3D::ShowModel(ShotModels[i]);
    Direct3D::SetPosition(ShotModels[i], shot->x, shot->y, shot->z);
    SpinZ(ShotModels[i], shot->spin, 360.0f);
  }
  for (; i < ShotPoolSize; ++i) Direct3D::HideModel(ShotModels[i]);
}

// The first five active enemies of each drawn type get that type's models; a
// sixth or later one of the same type is not drawn, though it still plays.
void PlaceEnemies() {
  for (int type = 0; type < DrawnEnemyTypes; ++type) {
    int n = 0;
    for (Enemy* enemy = EnemyList; enemy && n < ModelsPerEnemyType; enemy = enemy->next) {
      if (enemy->type != type) continue;
      ModelNo model = EnemyModels[type][n++];
      Direct3D::ShowModel(model);
      Direct3D::SetPosition(model, enemy->x, enemy->y, enemy->z);
      SpinZ(model, enemy->spin, 180.0f);
    }
    for (; n < ModelsPerEnemyType; ++n) Direct3D::HideModel(EnemyModels[type][n]);
  }
}

void PlaceBoss() {
  bool shown = false;
  for (Enemy* enemy = EnemyList; enemy; enemy = enemy->next) {
    if (enemy->type != BossType) continue;
    Direct3D::ShowModel(BossModel);
    Direct3D::SetPosition(BossModel, enemy->x, enemy->y, enemy->z);
    SpinZ(BossModel, enemy->spin, 180.0f);
    shown = true;
  }
  if (!shown) Direct3D::HideModel(BossModel);
}

// A bullet tumbles: its one spin advances before each of the three turns.
void PlaceBullets() {
  int i = 0;
  for (EnemyBullet* bullet = BulletList; bullet && i < BulletPoolSize; bullet = bullet->next, ++i) {
    ModelNo model = BulletModels[i];
    Direct3D::ShowModel(model);
    Direct3D::SetPosition(model, bullet->x, bullet->y, bullet->z);
    bullet->spin += 90.0f * FrameSeconds;
    Direct3D::RotateY(model, WholeDegrees(bullet->spin));
    bullet->spin += 90.0f * FrameSeconds;
    Direct3D::RotateX(model, WholeDegrees(bullet->spin));
    bullet->spin += 90.0f * FrameSeconds;
    Direct3D::RotateZ(model, WholeDegrees(bullet->spin));
  }
  for (; i < BulletPoolSize; ++i) Direct3D::HideModel(BulletModels[i]);
}

void DrawDigit(int32_t digit, int32_t x, int32_t y) {
  DirectDraw::Blit(x, y, NumberPicture, 16 * digit, 0, 16 * digit + 16, 16);
}

void DrawSixDigits(int32_t value, int32_t left) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d", value);
  for (int i = 0; i < 6; ++i) DrawDigit(text[i] - '0', left + 18 * i, 10);
}

void DrawScores() {
  DrawSixDigits(Score, 50);
  DrawSixDigits(HighScore, 230);
  constexpr int32_t Yellow = 0x0000FFFF;  // 0x00BBGGRR
  for (int32_t i = 0; i < Ship.Energy; ++i)
    DirectDraw::DrawRect(400 + 7 * i, 10, 405 + 7 * i, 25, Yellow, Yellow, 1);
  if (StageTimer < 0.0f) {
    DirectDraw::Blit(264, 240, NumberPicture, 0, 16, 80, 32);  // the stage label
    DrawDigit(StageIndex, 360, 240);
  }
}

}  // namespace

void DrawPlayScene(ControlScheme scheme) {
  PlaceStars();
  PlaceShip(scheme);
  PlaceShots();
  PlaceEnemies();
  PlaceBoss();
  PlaceBullets();
  Direct3D::Render();
  DirectDraw::Blit3D(0, 0, 0, 0, 640, 480);
  DrawScores();
}
