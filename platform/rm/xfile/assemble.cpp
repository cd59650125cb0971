// Turns the meshes read from a file into one mesh geometry: each corner of a
// face becomes a vertex of its own with its position, normal and texture
// coordinate, placed by the transforms of the frames above it; the faces of a
// mesh are grouped by material. A mesh without normals gets them by averaging
// the normals of its faces that meet at each position, so shading runs smoothly.
#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

#include "platform/rm/xfile/reader.h"

namespace rm::xfile {
namespace {

Vector FaceNormal(const MeshGeometry& g, const Face& face) {
  // Newell's method: robust for polygons with more than three corners.
  Vector n;
  for (int k = 0; k < face.count; ++k) {
    Vector a = g.positions[g.indices[face.first + k]];
    Vector b = g.positions[g.indices[face.first + (k + 1) % face.count]];
    n = n + Vector{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
  }
  return Normalize(n);  // toward the viewer of a clockwise front in left-handed axes
}

// Each vertex of the faces from `first_face` on gets the average of the
// normals of all those faces touching its position.
void AverageNormals(MeshGeometry& g, size_t first_face) {
  std::map<std::tuple<float, float, float>, Vector> sums;
  auto key = [&](int vertex) {
    const Vector& p = g.positions[vertex];
    return std::make_tuple(p.x, p.y, p.z);
  };
  for (size_t f = first_face; f < g.faces.size(); ++f) {
    const Vector n = FaceNormal(g, g.faces[f]);
    for (int k = 0; k < g.faces[f].count; ++k) {
      Vector& sum = sums[key(g.indices[g.faces[f].first + k])];
      sum = sum + n;
    }
  }
  for (size_t f = first_face; f < g.faces.size(); ++f)
    for (int k = 0; k < g.faces[f].count; ++k) {
      const int vertex = g.indices[g.faces[f].first + k];
      g.normals[vertex] = Normalize(sums[key(vertex)]);
    }
}

int TextureNumber(MeshGeometry& g, const std::string& name) {
  if (name.empty()) return -1;
  auto known = std::find(g.textures.begin(), g.textures.end(), name);
  if (known != g.textures.end()) return int(known - g.textures.begin());
  g.textures.push_back(name);
  return int(g.textures.size() - 1);
}

// The face's colours as its material gives them; white without a material.
Face Surface(MeshGeometry& g, const MeshData& mesh, size_t face) {
  Face surface;
  if (mesh.face_materials.empty()) return surface;
  const uint32_t number = mesh.face_materials[face];
  if (number >= mesh.materials.size()) return surface;  // named but not given
  const Material& m = mesh.materials[number];
  surface.color = m.diffuse;
  surface.emissive = m.emissive;
  surface.texture = TextureNumber(g, m.texture);
  return surface;
}

bool AddMesh(const MeshData& mesh, const Matrix& to_model, bool with_colors, MeshGeometry& g,
             Failure& failure) {
  std::vector<size_t> first(mesh.corner_counts.size());  // each face's first entry in indices
  std::exclusive_scan(mesh.corner_counts.begin(), mesh.corner_counts.end(), first.begin(),
                      size_t(0));
  std::vector<size_t> order(first.size());
  std::iota(order.begin(), order.end(), size_t(0));
  if (!mesh.face_materials.empty())
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return mesh.face_materials[a] < mesh.face_materials[b];
    });
  const size_t first_face = g.faces.size();
  for (size_t f : order) {
    const uint32_t corners = mesh.corner_counts[f];
    if (corners < 3) continue;  // points and lines draw nothing
    if (corners > kMaxItems - g.positions.size())
      return failure.Set("more corners than a model may have", 0);
    Face face = Surface(g, mesh, f);
    face.first = int(g.indices.size());
    face.count = int(corners);
    for (size_t c = first[f]; c < first[f] + corners; ++c) {
      const uint32_t v = mesh.indices[c];
      g.indices.push_back(int(g.positions.size()));
      g.positions.push_back(TransformPoint(mesh.positions[v], to_model));
      g.normals.push_back(mesh.has_normals ? Normalize(TransformVector(
                                                 mesh.normals[mesh.normal_indices[c]], to_model))
                                           : Vector{});
      g.coords.push_back(v < mesh.coords.size() ? mesh.coords[v] : TexCoord{});
      if (with_colors) g.colors.push_back(v < mesh.colors.size() ? mesh.colors[v] : Color{});
    }
    g.faces.push_back(face);
  }
  if (!mesh.has_normals) AverageNormals(g, first_face);
  return true;
}

bool HasColors(const Node& node) {
  for (const MeshData& mesh : node.meshes)
    if (!mesh.colors.empty()) return true;
  return std::any_of(node.children.begin(), node.children.end(), HasColors);
}

bool AddNode(const Node& node, const Matrix& parent, bool with_colors, MeshGeometry& g,
             Failure& failure) {
  const Matrix to_model = node.transform * parent;
  for (const MeshData& mesh : node.meshes)
    if (!AddMesh(mesh, to_model, with_colors, g, failure)) return false;
  for (const Node& child : node.children)
    if (!AddNode(child, to_model, with_colors, g, failure)) return false;
  return true;
}

}  // namespace

bool Assemble(const Node& root, MeshGeometry& out, Failure& failure) {
  return AddNode(root, Matrix{}, HasColors(root), out, failure);
}

}  // namespace rm::xfile
