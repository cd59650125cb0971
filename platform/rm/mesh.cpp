#include "platform/rm/mesh.h"

#include <algorithm>

#include "platform/rm/xfile.h"

namespace rm {

Box BoundingBox(const MeshGeometry& geometry) {
  if (geometry.positions.empty()) return Box{};
  Box box{geometry.positions[0], geometry.positions[0]};
  for (const Vector& p : geometry.positions) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
  }
  return box;
}

bool MeshBuilder::Load(std::string_view name) {
  MeshGeometry geometry;
  if (!LoadXFile(name, geometry, &load_error_)) return false;
  content_.geometry = std::move(geometry);
  load_error_.clear();
  return true;
}

void MeshBuilder::Scale(float sx, float sy, float sz) {
  for (Vector& p : content_.geometry.positions) p = {p.x * sx, p.y * sy, p.z * sz};
  if ((sx != sy || sy != sz) && sx != 0 && sy != 0 && sz != 0)  // a stretch bends the normals
    for (Vector& n : content_.geometry.normals) n = Normalize({n.x / sx, n.y / sy, n.z / sz});
}

void MeshBuilder::SetColor(Color color) {
  for (Face& face : content_.geometry.faces) face.color = color;
}

void MeshBuilder::SetTexture(Texture* texture) { content_.texture = Ref<Texture>(texture); }

void MeshBuilder::SetMaterial(Material* material) { content_.material = Ref<Material>(material); }

}  // namespace rm
