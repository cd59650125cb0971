// Wraps: texture coordinates computed from positions. A flat wrap projects
// along its direction: u = su * (p . right) - ou, v = sv * (p . up) - ov, where
// right = up x direction. A cylinder wrap runs around its direction:
// u = su * angle / 2pi - ou (the angle from up toward right), v = sv * (p . direction) - ov;
// faces across the seam where the angle comes round get corners one turn on.
#pragma once
#include "platform/rm/math.h"
#include "platform/rm/mesh.h"
#include "platform/rm/object.h"

namespace rm {

enum class WrapKind { Flat, Cylinder };

struct WrapParameters {
  WrapKind kind = WrapKind::Flat;
  Vector origin, direction{0, 0, 1}, up{0, 1, 0};
  float origin_u = 0, origin_v = 0, scale_u = 1, scale_v = 1;
};

class Wrap : public Object {
 public:
  static Wrap* Create(const WrapParameters& parameters) {
    return new Wrap(parameters);
  }  // one reference for the caller
  void Apply(
      Mesh* mesh) const;  // writes the texture coordinates of mesh (seam corners as new vertices)

 private:
  explicit Wrap(const WrapParameters& parameters) : p_(parameters) {}
  WrapParameters p_;
};

}  // namespace rm
