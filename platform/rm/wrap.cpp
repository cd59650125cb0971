#include "platform/rm/wrap.h"

#include <algorithm>
#include <cmath>

namespace rm {
namespace {

// A face running across the cylinder's seam would have u jump from near one
// turn to near 0 and show the whole picture squeezed backwards; its corners on
// the low side get copies of their vertex one turn further on. Faces around
// the axis itself (caps) span most of a turn whichever way and stay as they are.
void MendSeam(MeshGeometry& g, float turn) {
  for (const Face& face : g.faces) {
    float low = 1e30f, high = -1e30f;
    for (int k = 0; k < face.count; ++k) {
      float u = g.coords[g.indices[face.first + k]].u;
      low = std::min(low, u), high = std::max(high, u);
    }
    if (high - low <= turn / 2) continue;
    float mended_low = 1e30f, mended_high = -1e30f;
    for (int k = 0; k < face.count; ++k) {
      float u = g.coords[g.indices[face.first + k]].u;
      if (u < (low + high) / 2) u += turn;
      mended_low = std::min(mended_low, u), mended_high = std::max(mended_high, u);
    }
    if (mended_high - mended_low > turn / 2) continue;
    for (int k = 0; k < face.count; ++k) {
      int& index = g.indices[face.first + k];
      if (g.coords[index].u >= (low + high) / 2) continue;
      g.positions.push_back(g.positions[index]);
      g.normals.push_back(g.normals[index]);
      g.coords.push_back({g.coords[index].u + turn, g.coords[index].v});
      index = static_cast<int>(g.positions.size() - 1);
    }
  }
}

}  // namespace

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
  if (p_.kind == WrapKind::Cylinder) MendSeam(g, std::fabs(p_.scale_u));
}

}  // namespace rm
