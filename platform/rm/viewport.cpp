#include "platform/rm/viewport.h"

#include <algorithm>

#include "platform/rm/scene_draw.h"

namespace rm {

Viewport* Viewport::Create(Device* device, Frame* camera, int x, int y, int width, int height) {
  if (!device || !camera) return nullptr;
  Viewport* viewport = new Viewport(device, camera);
  viewport->Configure(x, y, width, height);
  device->viewports_.push_back(viewport);
  return viewport;
}

Viewport::~Viewport() {
  auto& list = device_->viewports_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Viewport::Configure(int x, int y, int width, int height) {
  x_ = x, y_ = y, width_ = std::max(width, 0), height_ = std::max(height, 0);
}

// Every frame redraws each viewport's whole rectangle, so a forced update
// needs nothing more.
void Viewport::ForceUpdate(int, int, int, int) {}

Homogeneous Viewport::Transform(Vector world) const {
  Projection pr = ProjectionOf(*this);
  Vector v = TransformPoint(world, pr.to_view);
  return {pr.center_x * v.z + v.x * pr.scale, pr.center_y * v.z - v.y * pr.scale,
          (v.z - pr.front) * pr.back / (pr.back - pr.front), v.z};
}

std::vector<PickHit> Viewport::Pick(int x, int y) const {
  if (x < x_ || y < y_ || x >= x_ + width_ || y >= y_ + height_) return {};
  return PickScene(camera_->Root(), ProjectionOf(*this), x + 0.5f, y + 0.5f);
}

void Viewport::Draw(const RasterTarget& target, uint32_t& triangles) const {
  RasterTarget clipped = target;
  clipped.left = std::max(target.left, x_), clipped.top = std::max(target.top, y_);
  clipped.right = std::min(target.right, x_ + width_),
  clipped.bottom = std::min(target.bottom, y_ + height_);
  if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return;
  Frame* root = camera_->Root();
  Color background = root->SceneBackground();
  const platform::PixelBuffer& pixels = clipped.pixels;
  platform::FillPixels(
      pixels, clipped.left, clipped.top, clipped.right, clipped.bottom,
      platform::PackColor(pixels.format, RgbOf(background.red, background.green, background.blue)));
  for (int y = clipped.top; y < clipped.bottom; ++y)
    FillWords(clipped.depth + y * clipped.depth_pitch + clipped.left, clipped.right - clipped.left,
              0xFFFF);
  DrawScene(root, ProjectionOf(*this), clipped, triangles);
}

}  // namespace rm
