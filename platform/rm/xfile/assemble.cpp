// Turns the meshes read from a file into one mesh geometry: each corner of a
// face becomes a vertex of its own with its position, normal and texture
// coordinate, placed by the transforms of the frames above it; the faces of a
// mesh are grouped by material. A mesh without normals gets them by averaging
// the normals of its faces that meet at each position, so shading runs smoothly.
#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>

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

// The geometry being assembled, and the face each material of the file makes.
struct Assembly {
  MeshGeometry& g;
  Failure& failure;
  bool with_colors;
  std::vector<Face> surfaces;  // per material of the model
};

// The face colours and texture of each material, its texture names numbered once.
std::vector<Face> Surfaces(const std::vector<Material>& materials, MeshGeometry& g) {
  std::unordered_map<std::string, int> numbers;
  std::vector<Face> surfaces;
  for (const Material& m : materials) {
    Face surface;
    surface.color = m.diffuse;
    surface.emissive = m.emissive;
    if (!m.texture.empty()) {
      auto [entry, added] = numbers.emplace(m.texture, int(g.textures.size()));
      if (added) g.textures.push_back(m.texture);
      surface.texture = entry->second;
    }
    surfaces.push_back(surface);
  }
  return surfaces;
}

bool AddMesh(const MeshData& mesh, const Matrix& to_model, Assembly& assembly) {
  MeshGeometry& g = assembly.g;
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
      return assembly.failure.Set("more corners than a model may have", 0);
    // White without a material list, or for a material the list counts but does not give.
    const uint32_t listed = mesh.face_materials.empty() ? UINT32_MAX : mesh.face_materials[f];
    Face face = listed < mesh.materials.size() ? assembly.surfaces[mesh.materials[listed]] : Face{};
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
      if (assembly.with_colors)
        g.colors.push_back(v < mesh.colors.size() ? mesh.colors[v] : Color{});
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

bool AddNode(const Node& node, const Matrix& parent, Assembly& assembly) {
  const Matrix to_model = node.transform * parent;
  for (const MeshData& mesh : node.meshes)
    if (!AddMesh(mesh, to_model, assembly)) return false;
  for (const Node& child : node.children)
    if (!AddNode(child, to_model, assembly)) return false;
  return true;
}

}  // namespace

bool Assemble(const Model& model, MeshGeometry& out, Failure& failure) {
  Assembly assembly{out, failure, HasColors(model.root), Surfaces(model.materials, out)};
  return AddNode(model.root, Matrix{}, assembly);
}

}  // namespace rm::xfile
