#include "platform/rm/frame.h"

#include <algorithm>

#include "platform/rm/light.h"
#include "platform/rm/texture.h"
#include "platform/rm/visual.h"

namespace rm {

Frame* Frame::Create(Frame* parent) {
  Frame* frame = new Frame;
  if (parent) parent->AddChild(frame);
  return frame;
}

Frame::~Frame() {
  for (Ref<Frame>& child : children_) child->parent_ = nullptr;
}

void Frame::AddChild(Frame* child) {
  if (!child || child == this || child->parent_ == this) return;
  Ref<Frame> keep(child);
  if (child->parent_) child->parent_->DeleteChild(child);
  child->parent_ = this;
  children_.push_back(keep);
}

void Frame::DeleteChild(Frame* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const Ref<Frame>& c) { return c.get() == child; });
  if (it == children_.end()) return;
  child->parent_ = nullptr;
  children_.erase(it);
}

Frame* Frame::Root() {
  Frame* frame = this;
  while (frame->parent_) frame = frame->parent_;
  return frame;
}

Matrix Frame::ParentWorld() { return parent_ ? parent_->World() : Matrix{}; }

Matrix Frame::World() { return parent_ ? transform_ * parent_->World() : transform_; }

static Matrix WorldOf(Frame* reference) { return reference ? reference->World() : Matrix{}; }

static void CombineInto(Matrix& transform, Combine combine, const Matrix& change) {
  switch (combine) {
    case Combine::Replace:
      transform = change;
      break;
    case Combine::Before:
      transform = change * transform;
      break;
    case Combine::After:
      transform = transform * change;
      break;
  }
}

void Frame::AddTranslation(Combine combine, Vector offset) {
  CombineInto(transform_, combine, Translation(offset));
}

void Frame::AddRotation(Combine combine, Vector axis, float radians) {
  CombineInto(transform_, combine, Rotation(axis, radians));
}

void Frame::SetPosition(Frame* reference, Vector position) {
  Vector world = TransformPoint(position, WorldOf(reference));
  transform_.SetRow(3, TransformPoint(world, InverseRigid(ParentWorld())));
}

void Frame::SetOrientation(Frame* reference, Vector direction, Vector up) {
  Matrix to_world = WorldOf(reference);
  Vector z = Normalize(TransformVector(direction, to_world));
  Vector y = TransformVector(up, to_world);
  if (Dot(z, z) == 0) return;
  y = Normalize(y - z * Dot(y, z));
  if (Dot(y, y) == 0) {  // up along the direction: any perpendicular will do
    y = Normalize(Cross(z, std::fabs(z.x) < 0.9f ? Vector{1, 0, 0} : Vector{0, 1, 0}));
  }
  Matrix world;
  world.SetRow(0, Cross(y, z));
  world.SetRow(1, y);
  world.SetRow(2, z);
  Matrix local = world * InverseRigid(ParentWorld());
  local.SetRow(3, transform_.Row(3));
  local.m[0][3] = local.m[1][3] = local.m[2][3] = 0;
  local.m[3][3] = 1;
  transform_ = local;
}

Vector Frame::GetPosition(Frame* reference) {
  return TransformPoint(World().Row(3), InverseRigid(WorldOf(reference)));
}

void Frame::GetOrientation(Frame* reference, Vector& direction, Vector& up) {
  Matrix world = World();
  Matrix from_world = InverseRigid(WorldOf(reference));
  direction = TransformVector(world.Row(2), from_world);
  up = TransformVector(world.Row(1), from_world);
}

void Frame::LookAt(Frame* target, Frame* reference) {
  if (!target) return;
  Vector direction = target->GetPosition(reference) - GetPosition(reference);
  if (Dot(direction, direction) == 0) return;
  // No roll: the x axis stays level in the reference's axes.
  Vector x = Normalize(Cross(Vector{0, 1, 0}, direction));
  if (Dot(x, x) == 0) x = Vector{1, 0, 0};  // straight up or down
  SetOrientation(reference, direction, Cross(Normalize(direction), x));
}

void Frame::AddVisual(Visual* visual) {
  if (visual) visuals_.push_back(Ref<Visual>(visual));
}

void Frame::AddLight(Light* light) {
  if (light) lights_.push_back(Ref<Light>(light));
}

void Frame::SetTexture(Texture* texture) { texture_ = Ref<Texture>(texture); }

}  // namespace rm
