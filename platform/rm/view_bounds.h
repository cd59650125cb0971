// Whole models outside the view are passed over before their vertices are
// touched: a sphere around a mesh's positions is tested against the planes
// that bound what a rectangle of the screen shows between the front and back
// planes.
#pragma once
#include "platform/rm/math.h"

namespace rm {

struct MeshGeometry;

struct Sphere {
  Vector centre;
  float radius = 0;
};

// The centre of the positions' box and the distance to the farthest of them.
Sphere BoundingSphere(const MeshGeometry& geometry);

class ViewVolume {
 public:
  // What a camera with scale pixels per unit at unit distance, its axis at
  // (center_x, center_y), shows in the pixel rectangle from front to back.
  ViewVolume(float scale, float center_x, float center_y, float front, float back, float left,
             float top, float right, float bottom);
  // False when the sphere, placed in camera axes by to_view, lies wholly outside.
  bool MayShow(const Sphere& sphere, const Matrix& to_view) const;

 private:
  float front_, back_;
  Vector sides_[4];  // unit normals of the side planes through the eye, pointing inward
};

}  // namespace rm
