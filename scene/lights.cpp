// The ambient light and the three numbered lights, each on a frame of its own.
#include "app/directsystem.h"
#include "platform/rm/frame.h"
#include "platform/rm/light.h"
#include "scene/direct3d.h"
#include "scene/scene_internal.h"

namespace Direct3D {

LightEntry Lights[4];

const int32_t LightPositions[10][3] = {
    {0, 0, 0},   {-100, 100, 0}, {0, 100, 0},     {100, 100, 0}, {-100, 0, 0},
    {0, 0, 100}, {100, 0, 0},    {-100, -100, 0}, {0, -100, 0},  {100, -100, 0},
};

namespace {

// Drops the layer's hold on an entry; its frame stays in the scene and goes on lighting it.
void LetGo(LightEntry& entry) {
  if (!entry.frame) return;
  entry.frame->Release();
  entry.light->Release();
  entry.frame = nullptr;
  entry.light = nullptr;
}

// The entry of a light that exists: null for a number outside the table or
// an entry never created, which the light operations then leave alone.
LightEntry* MadeLight(int32_t light) {
  if (light < 0 || light > 3 || Lights[light].frame == nullptr) return nullptr;
  return &Lights[light];
}

void PlaceLight(const LightEntry& entry) {
  entry.frame->SetPosition(SceneRoot, ScenePoint(entry.x, entry.y, entry.z));
}

}  // namespace

void SetAmbient(float intensity) {
  LightEntry& entry = Lights[0];
  LetGo(entry);
  entry.light = rm::Light::Create(rm::LightKind::Ambient, {intensity, intensity, intensity});
  entry.frame = rm::Frame::Create(SceneRoot);
  entry.frame->AddLight(entry.light);
}

int32_t CreateLight(int32_t light, float intensity, int32_t position) {
  if (light < 1 || light > 3)
    return DirectSystem::ReportError("Direct3D::CreateLight", "ライトNoが範囲外です");
  if (position < 0 || position > 9)
    return DirectSystem::ReportError("Direct3D::CreateLight", "ライト方向が異常です");
  LightEntry& entry = Lights[light];
  LetGo(entry);
  entry.x = static_cast<float>(LightPositions[position][0]);
  entry.y = static_cast<float>(LightPositions[position][1]);
  entry.z = static_cast<float>(LightPositions[position][2]);
  rm::LightKind kind = position == 0 ? rm::LightKind::Point : rm::LightKind::ParallelPoint;
  entry.light = rm::Light::Create(kind, {intensity, intensity, intensity});
  entry.frame = rm::Frame::Create(SceneRoot);
  entry.frame->AddLight(entry.light);
  PlaceLight(entry);
  return 1;
}

void SetLightPosition(int32_t light, float x, float y, float z) {
  LightEntry* entry = MadeLight(light);
  if (!entry) return;
  entry->x = x, entry->y = y, entry->z = z;
  PlaceLight(*entry);
}

void ShowLight(int32_t light) {
  if (LightEntry* entry = MadeLight(light)) SceneRoot->AddChild(entry->frame);
}
void HideLight(int32_t light) {
  if (LightEntry* entry = MadeLight(light)) SceneRoot->DeleteChild(entry->frame);
}

void SetLightMotion(int32_t light, float vx, float vy, float vz) {
  if (LightEntry* entry = MadeLight(light)) entry->vx = vx, entry->vy = vy, entry->vz = vz;
}

void MoveLight(int32_t light) {
  LightEntry* made = MadeLight(light);
  if (!made) return;
  LightEntry& entry = *made;
  float k = FrameRatio();
  auto step = [k](float& position, float& velocity) {
    position += velocity * k;
    if (position < -100.0f || position > 100.0f) velocity = -velocity;
  };
  step(entry.x, entry.vx);
  step(entry.y, entry.vy);
  step(entry.z, entry.vz);
  PlaceLight(entry);
}

void LightToModel(ModelNo model, int32_t light) {
  LightEntry* entry = MadeLight(light);
  if (entry && model) entry->frame->SetPosition(SceneRoot, model->GetPosition(SceneRoot));
}

rm::Light* LightObject(int32_t light) {
  LightEntry* entry = MadeLight(light);
  return entry ? entry->light : nullptr;
}

void ReleaseLights() {
  for (LightEntry& entry : Lights) {
    LetGo(entry);
    entry = LightEntry{};
  }
}

}  // namespace Direct3D
