// The readers of Mesh and of the vertex data it may hold: MeshNormals,
// MeshTextureCoords, MeshVertexColors and DeclData.
#include <cstring>

#include "platform/rm/xfile/reader.h"

namespace rm::xfile {
namespace {

bool ReadVector(Tokens& tokens, Vector& v) {
  return tokens.Float(v.x) && tokens.Float(v.y) && tokens.Float(v.z);
}

// A count of vertices or corners, also held to the cap on the size of a model.
bool ItemCount(Tokens& tokens, uint32_t& out, size_t values, const char* what) {
  if (!tokens.Count(out, values, what)) return false;
  if (out > kMaxItems)
    return tokens.Fail(std::string(what) + " count " + std::to_string(out) +
                       " beyond what a model may have");
  return true;
}

// Faces as "corners; index, index, ...", every index below `limit`.
bool ReadFaces(Tokens& tokens, uint32_t limit, std::vector<uint32_t>& counts,
               std::vector<uint32_t>& indices) {
  uint32_t faces;
  if (!ItemCount(tokens, faces, 1, "face")) return false;
  counts.reserve(faces);
  for (uint32_t f = 0; f < faces; ++f) {
    uint32_t corners;
    if (!tokens.Count(corners, 1, "corner")) return false;
    if (corners > kMaxItems - indices.size())
      return tokens.Fail("more corners than a model may have");
    counts.push_back(corners);
    for (uint32_t c = 0; c < corners; ++c) {
      uint32_t index;
      if (!tokens.Integer(index)) return false;
      if (index >= limit) return tokens.Fail("an index past its array");
      indices.push_back(index);
    }
  }
  return true;
}

// "count; vectors; faces" into the vectors, as Mesh and MeshNormals give them.
bool ReadVectorsAndFaces(Tokens& tokens, const char* what, std::vector<Vector>& vectors,
                         std::vector<uint32_t>& counts, std::vector<uint32_t>& indices) {
  uint32_t count;
  if (!ItemCount(tokens, count, 3, what)) return false;
  vectors.resize(count);
  for (Vector& v : vectors)
    if (!ReadVector(tokens, v)) return false;
  return ReadFaces(tokens, count, counts, indices);
}

bool ReadNormals(Walker& walker, MeshData& mesh) {
  std::vector<uint32_t> counts;
  mesh.normal_indices.clear();
  if (!ReadVectorsAndFaces(walker.tokens, "normal", mesh.normals, counts, mesh.normal_indices))
    return false;
  if (counts != mesh.corner_counts)
    return walker.tokens.Fail("the normals' faces differ from the mesh's");
  mesh.has_normals = true;
  return walker.Children(nullptr, nullptr);
}

bool ReadCoords(Walker& walker, MeshData& mesh) {
  Tokens& tokens = walker.tokens;
  uint32_t count;
  if (!ItemCount(tokens, count, 2, "texture coordinate")) return false;
  mesh.coords.resize(count);
  for (TexCoord& t : mesh.coords)
    if (!tokens.Float(t.u) || !tokens.Float(t.v)) return false;
  return walker.Children(nullptr, nullptr);
}

// Colours by vertex number: "index; red; green; blue; alpha;".
bool ReadColors(Walker& walker, MeshData& mesh) {
  Tokens& tokens = walker.tokens;
  uint32_t count;
  if (!tokens.Count(count, 5, "vertex colour")) return false;
  mesh.colors.assign(mesh.positions.size(), Color{});
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t index;
    Color c;
    float alpha;
    if (!tokens.Integer(index) || !tokens.Float(c.red) || !tokens.Float(c.green) ||
        !tokens.Float(c.blue) || !tokens.Float(alpha))
      return false;
    if (index >= mesh.colors.size()) return tokens.Fail("a vertex colour past the vertices");
    mesh.colors[index] = c;
  }
  return walker.Children(nullptr, nullptr);
}

// DeclData: vertex elements (type, method, usage, usage index), then the
// vertices' words, element after element and vertex after vertex.
enum Usage : uint32_t { kPosition = 0, kNormal = 3, kTexCoord = 5, kColor = 10 };
enum Type : uint32_t { kFloat2 = 1, kFloat3 = 2, kD3dColor = 4 };
constexpr uint32_t kTypeWords[] = {1, 2, 3, 4, 1, 1, 1, 2, 1, 1, 2, 1, 2, 1, 1, 1, 2};

struct Element {
  uint32_t type, usage, usage_index, offset;
};

float FloatBits(uint32_t word) {
  float f;
  std::memcpy(&f, &word, 4);
  return f;
}

void Decode(const Element& e, const uint32_t* w, size_t v, MeshData& mesh) {
  if (e.usage == kPosition && e.type == kFloat3 && e.usage_index == 0) {
    mesh.positions[v] = {FloatBits(w[0]), FloatBits(w[1]), FloatBits(w[2])};
  } else if (e.usage == kNormal && e.type == kFloat3 && e.usage_index == 0) {
    mesh.normals[v] = {FloatBits(w[0]), FloatBits(w[1]), FloatBits(w[2])};
  } else if (e.usage == kTexCoord && e.type == kFloat2 && e.usage_index == 0) {
    mesh.coords[v] = {FloatBits(w[0]), FloatBits(w[1])};
  } else if (e.usage == kColor && e.type == kD3dColor && e.usage_index == 0) {
    mesh.colors[v] = {float((w[0] >> 16) & 255) / 255, float((w[0] >> 8) & 255) / 255,
                      float(w[0] & 255) / 255};
  }
}

bool ReadDeclData(Walker& walker, MeshData& mesh) {
  Tokens& tokens = walker.tokens;
  uint32_t count;
  if (!tokens.Count(count, 4, "vertex element")) return false;
  std::vector<Element> elements(count);
  uint32_t stride = 0;
  for (Element& e : elements) {
    uint32_t method;
    if (!tokens.Integer(e.type) || !tokens.Integer(method) || !tokens.Integer(e.usage) ||
        !tokens.Integer(e.usage_index))
      return false;
    if (e.type >= std::size(kTypeWords)) return tokens.Fail("a vertex element of unknown type");
    e.offset = stride;
    stride += kTypeWords[e.type];
  }
  uint32_t words;
  if (!tokens.Count(words, 1, "vertex data word")) return false;
  if (words != uint64_t(stride) * mesh.positions.size())
    return tokens.Fail("vertex data that does not fit the mesh's vertices");
  std::vector<uint32_t> data(words);
  for (uint32_t& w : data)
    if (!tokens.Bits(w)) return false;
  const size_t n = mesh.positions.size();
  for (const Element& e : elements) {
    if (e.usage == kNormal && e.type == kFloat3 && e.usage_index == 0) {
      mesh.normals.assign(n, Vector{});
      mesh.normal_indices = mesh.indices;
      mesh.has_normals = true;
    }
    if (e.usage == kTexCoord && e.type == kFloat2 && e.usage_index == 0) mesh.coords.assign(n, {});
    if (e.usage == kColor && e.type == kD3dColor && e.usage_index == 0)
      mesh.colors.assign(n, Color{});
  }
  for (size_t v = 0; v < n; ++v)
    for (const Element& e : elements) Decode(e, data.data() + v * stride + e.offset, v, mesh);
  return walker.Children(nullptr, nullptr);
}

bool ReadMeshChild(Walker& walker, MeshData& mesh, const std::string& type) {
  if (type == "MeshNormals") return ReadNormals(walker, mesh);
  if (type == "MeshTextureCoords") return ReadCoords(walker, mesh);
  if (type == "MeshVertexColors") return ReadColors(walker, mesh);
  if (type == "MeshMaterialList") return ReadMaterialList(walker, mesh);
  if (type == "DeclData") return ReadDeclData(walker, mesh);
  return walker.Skip();  // skin weights, FVF data, user templates
}

}  // namespace

bool ReadMesh(Walker& walker, MeshData& mesh) {
  if (!ReadVectorsAndFaces(walker.tokens, "vertex", mesh.positions, mesh.corner_counts,
                           mesh.indices))
    return false;
  return walker.Children([&](const std::string& type,
                             const std::string&) { return ReadMeshChild(walker, mesh, type); },
                         nullptr);
}

}  // namespace rm::xfile
