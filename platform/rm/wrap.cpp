#include "platform/rm/wrap.h"

#include <cmath>

namespace rm {

void Wrap::Apply(Mesh* mesh) const {
  if (!mesh) return;
  MeshGeometry& g = mesh->Geometry();
  Vector direction = Normalize(p_.direction);
  Vector up = Normalize(p_.up);
  Vector right = Normalize(Cross(up, direction));
  constexpr float kTwoPi = 6.2831853f;
  for (size_t i = 0; i < g.positions.size(); ++i) {
    Vector p = g.positions[i] - p_.origin;
    TexCoord& t = g.coords[i];
    if (p_.kind == WrapKind::Flat) {
      t.u = p_.scale_u * Dot(p, right) - p_.origin_u;
      t.v = p_.scale_v * Dot(p, up) - p_.origin_v;
    } else {
      float angle = std::atan2(Dot(p, right), Dot(p, up));
      if (angle < 0) angle += kTwoPi;
      t.u = p_.scale_u * angle / kTwoPi - p_.origin_u;
      t.v = p_.scale_v * Dot(p, direction) - p_.origin_v;
    }
  }
}

}  // namespace rm
