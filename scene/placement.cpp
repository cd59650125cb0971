// Placing, turning and showing models in game coordinates. A model handle of
// 0 (a load that failed) names no model: the operations leave it alone.

#include "platform/rm/frame.h"
#include "scene/direct3d.h"
#include "scene/scene_internal.h"

namespace Direct3D {

using rm::Combine;

void SetPosition(ModelNo model, float x, float y, float z) {
  if (model) model->AddTranslation(Combine::Replace, ScenePoint(x, y, z));
}

void MoveX(ModelNo model, float distance) {
  if (model) model->AddTranslation(Combine::Before, {distance, 0, 0});
}
void MoveY(ModelNo model, float distance) {
  if (model) model->AddTranslation(Combine::Before, {0, -distance, 0});
}
void MoveZ(ModelNo model, float distance) {
  if (model) model->AddTranslation(Combine::Before, {0, 0, -distance});
}

void Rotate(ModelNo model, float y_rate, float x_rate, float z_rate) {
  if (model)
    model->AddRotation(Combine::Before, FlaggedAxis(y_rate, x_rate, z_rate),
                       (y_rate + x_rate + z_rate) * FrameSeconds);
}

void RotateAxis(ModelNo model, float y, float x, float z, float degrees) {
  if (!model || (y == 0 && x == 0 && z == 0)) return;
  model->AddRotation(Combine::Before, FlaggedAxis(y, x, z), Radians(degrees));
}

void RotateY(ModelNo model, float degrees) {
  if (model) model->AddRotation(Combine::Before, {0, 1, 0}, Radians(degrees));
}
void RotateX(ModelNo model, float degrees) {
  if (model) model->AddRotation(Combine::Before, {1, 0, 0}, Radians(degrees));
}
void RotateZ(ModelNo model, float degrees) {
  if (model) model->AddRotation(Combine::Before, {0, 0, 1}, Radians(degrees));
}

void ModelLookAt(ModelNo model, ModelNo target) {
  if (model && target) model->LookAt(target, SceneRoot);
}

void ShowModel(ModelNo model) {
  if (model) SceneRoot->AddChild(model);
}
void HideModel(ModelNo model) {
  if (model) SceneRoot->DeleteChild(model);
}
void AttachModel(ModelNo parent, ModelNo child) {
  if (parent && child) parent->AddChild(child);
}
void DetachModel(ModelNo parent, ModelNo child) {
  if (parent && child) parent->DeleteChild(child);
}

float GetDistance(ModelNo model) {
  return model ? rm::Length(SceneRoot->GetPosition(model)) : 0.0f;
}

float GetModelDistance(ModelNo first, ModelNo second) {
  return first && second ? rm::Length(first->GetPosition(second)) : 0.0f;
}

void AlignModel(ModelNo target, ModelNo follower) {
  if (!target || !follower) return;
  rm::Vector direction, up;
  target->GetOrientation(SceneRoot, direction, up);
  follower->SetOrientation(SceneRoot, direction, up);
  follower->SetPosition(target, {0, 0, 0});
}

ModelNo GetParent(ModelNo model) { return model ? model->Parent() : nullptr; }

}  // namespace Direct3D
