#include "platform/rm/viewport.h"

#include <algorithm>

#include "platform/rm/scene_draw.h"

namespace rm {

namespace {

// Clears area to the fill value: where the target already holds it outside
// its drawn rectangles, only those.
void ClearPixels(const RasterTarget& target, const platform::Rect& area,
                 const platform::SurfaceContent& content, uint32_t fill) {
  if (content.fill != fill || !platform::RegionTracking()) {
    platform::FillPixels(target.pixels, area.left, area.top, area.right, area.bottom, fill);
    return;
  }
  for (const platform::Rect& r : content.drawn.Rects()) {
    const platform::Rect part = platform::Intersection(r, area);
    if (!part.Empty())
      platform::FillPixels(target.pixels, part.left, part.top, part.right, part.bottom, fill);
  }
}

// Sets the depth of area back to the far plane where it may be nearer.
void ClearDepth(const RasterTarget& target, const platform::Rect& area,
                const platform::DrawnRegion& drawn) {
  auto clear = [&](const platform::Rect& part) {
    for (int y = part.top; y < part.bottom; ++y)
      FillWords(target.depth + y * target.depth_pitch + part.left, part.Width(), 0xFFFF);
  };
  if (!platform::RegionTracking()) return clear(area);
  for (const platform::Rect& r : drawn.Rects()) {
    const platform::Rect part = platform::Intersection(r, area);
    if (!part.Empty()) clear(part);
  }
}

}  // namespace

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

void Viewport::Draw(const RasterTarget& target, platform::SurfaceContent& colour,
                    platform::DrawnRegion& depth, uint32_t& triangles) const {
  RasterTarget clipped = target;
  clipped.left = std::max(target.left, x_), clipped.top = std::max(target.top, y_);
  clipped.right = std::min(target.right, x_ + width_),
  clipped.bottom = std::min(target.bottom, y_ + height_);
  if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) return;
  const platform::Rect area{clipped.left, clipped.top, clipped.right, clipped.bottom};
  Frame* root = camera_->Root();
  Color background = root->SceneBackground();
  const uint32_t fill = platform::PackColor(
      clipped.pixels.format, RgbOf(background.red, background.green, background.blue));
  ClearPixels(clipped, area, colour, fill);
  ClearDepth(clipped, area, depth);
  platform::DrawnRegion drawn(area);
  DrawScene(root, ProjectionOf(*this), clipped, triangles, drawn);
  if (platform::Contains(area, colour.drawn.Bounds())) {  // the whole target was cleared
    colour.fill = fill;
    colour.drawn.Clear();
    depth.Clear();
  }
  if (colour.fill == fill)
    colour.drawn.Add(drawn, 0, 0);
  else
    colour.drawn.Add(area);
  depth.Add(drawn, 0, 0);
}

}  // namespace rm
