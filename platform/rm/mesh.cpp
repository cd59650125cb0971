#include "platform/rm/mesh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <unordered_map>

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

bool OneFaceColor(const MeshGeometry& geometry) {
  const std::vector<Face>& faces = geometry.faces;
  return std::all_of(faces.begin(), faces.end(), [&](const Face& f) {
    return f.color == faces[0].color && f.emissive == faces[0].emissive;
  });
}

namespace {

// Corners that the file (or its reader) gives as separate vertices with the
// same position, normal and texture coordinate become one vertex, so that
// each is transformed and lit once however many faces share it. The first of
// each keeps its place.
void WeldVertices(MeshGeometry& g) {
  using Key = std::array<uint32_t, 8>;
  struct Hash {
    size_t operator()(const Key& k) const {
      size_t h = 0;
      for (uint32_t v : k) h = h * 0x9E3779B97F4A7C15ull + v;
      return h;
    }
  };
  std::unordered_map<Key, int, Hash> first;
  std::vector<int> renumber(g.positions.size());
  MeshGeometry welded;
  for (size_t i = 0; i < g.positions.size(); ++i) {
    const Vector &p = g.positions[i], &n = g.normals[i];
    const TexCoord& t = g.coords[i];
    const Key key{std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y),
                  std::bit_cast<uint32_t>(p.z), std::bit_cast<uint32_t>(n.x),
                  std::bit_cast<uint32_t>(n.y), std::bit_cast<uint32_t>(n.z),
                  std::bit_cast<uint32_t>(t.u), std::bit_cast<uint32_t>(t.v)};
    auto [it, added] = first.emplace(key, int(welded.positions.size()));
    if (added) {
      welded.positions.push_back(p);
      welded.normals.push_back(n);
      welded.coords.push_back(t);
    }
    renumber[i] = it->second;
  }
  for (int& index : g.indices) index = renumber[size_t(index)];
  g.positions = std::move(welded.positions);
  g.normals = std::move(welded.normals);
  g.coords = std::move(welded.coords);
}

}  // namespace

bool MeshBuilder::Load(std::string_view name) {
  MeshGeometry geometry;
  if (!LoadXFile(name, geometry, &load_error_)) return false;
  WeldVertices(geometry);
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
