#include "platform/rm/view_bounds.h"

#include <algorithm>

#include "platform/rm/mesh.h"

namespace rm {

Sphere BoundingSphere(const MeshGeometry& geometry) {
  const Box box = BoundingBox(geometry);
  Sphere s{(box.min + box.max) * 0.5f, 0};
  for (const Vector& p : geometry.positions) s.radius = std::max(s.radius, Length(p - s.centre));
  s.radius *= 1.0001f;  // rounding in the transform must not cut a corner off
  return s;
}

// A point p in camera axes appears at x = center_x + p.x scale / p.z, so it
// lies right of the column `left` where p.x scale - (left - center_x) p.z >= 0;
// rows count downward, against y.
ViewVolume::ViewVolume(float scale, float center_x, float center_y, float front, float back,
                       float left, float top, float right, float bottom)
    : front_(front), back_(back) {
  sides_[0] = Normalize({scale, 0, center_x - left});
  sides_[1] = Normalize({-scale, 0, right - center_x});
  sides_[2] = Normalize({0, -scale, center_y - top});
  sides_[3] = Normalize({0, scale, bottom - center_y});
}

bool ViewVolume::MayShow(const Sphere& sphere, const Matrix& to_view) const {
  const Vector c = TransformPoint(sphere.centre, to_view);
  const float r = sphere.radius;
  if (c.z + r < front_ || c.z - r > back_) return false;
  for (const Vector& n : sides_)
    if (Dot(n, c) < -r) return false;
  return true;
}

}  // namespace rm
