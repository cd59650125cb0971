// Shadows: a mesh flattened onto a plane away from a light and drawn black,
// in the frame that carries the shadow next to the mesh.
#pragma once
#include "platform/rm/light.h"
#include "platform/rm/math.h"
#include "platform/rm/mesh.h"

namespace rm {

class Shadow : public Visual {
 public:
  // The shadow of mesh cast by light on the plane through point with the given normal (world axes).
  static Shadow* Create(Mesh* mesh, Light* light, Vector point, Vector normal) {
    return new Shadow(mesh, light, point, normal);
  }
  Kind VisualKind() const override { return Kind::Shadow; }
  const Mesh* Caster() const { return mesh_.get(); }
  const Light* CastingLight() const { return light_.get(); }
  Vector PlanePoint() const { return point_; }
  Vector PlaneNormal() const { return normal_; }

 private:
  Shadow(Mesh* mesh, Light* light, Vector point, Vector normal)
      : mesh_(mesh), light_(light), point_(point), normal_(Normalize(normal)) {}
  Ref<Mesh> mesh_;
  Ref<Light> light_;
  Vector point_, normal_;
};

}  // namespace rm
