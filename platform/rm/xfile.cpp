#include "platform/rm/xfile.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "platform/diagnostics.h"
#include "platform/files/paths.h"
#include "platform/files/read.h"
#include "platform/rm/xfile_check.h"

namespace rm {
namespace {

constexpr size_t kMaxFileBytes = 32u << 20;  // far beyond any model of the game

// "xof 0302txt 0032": magic, version, format, float size.
bool HasXHeader(const uint8_t* data, size_t size) {
  if (size < 16 || std::memcmp(data, "xof ", 4) != 0) return false;
  const char* format = reinterpret_cast<const char*>(data + 8);
  return !std::memcmp(format, "txt ", 4) || !std::memcmp(format, "bin ", 4) ||
         !std::memcmp(format, "tzip", 4) || !std::memcmp(format, "bzip", 4);
}

// The face colour and emissive colour of a material. A mesh without material
// list gets the importer's grey default; ours is white.
Face Material(const aiMaterial* material) {
  aiString name;
  aiColor4D diffuse(1, 1, 1, 1), emissive(0, 0, 0, 1);
  Face face;
  if (!material || (material->Get(AI_MATKEY_NAME, name) == AI_SUCCESS &&
                    std::strcmp(name.C_Str(), AI_DEFAULT_MATERIAL_NAME) == 0))
    return face;
  material->Get(AI_MATKEY_COLOR_DIFFUSE, diffuse);
  material->Get(AI_MATKEY_COLOR_EMISSIVE, emissive);
  face.color = {diffuse.r, diffuse.g, diffuse.b};
  face.emissive = {emissive.r, emissive.g, emissive.b};
  return face;
}

struct Collector {
  const aiScene* scene;
  MeshGeometry& out;
  bool normals_given = true;

  bool AddMesh(const aiMesh* mesh, const aiMatrix4x4& to_model) {
    int base = static_cast<int>(out.positions.size());
    aiMatrix3x3 turn(to_model);
    for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
      aiVector3D p = to_model * mesh->mVertices[i];
      out.positions.push_back({p.x, p.y, p.z});
      aiVector3D n = mesh->mNormals ? (turn * mesh->mNormals[i]).Normalize() : aiVector3D();
      out.normals.push_back({n.x, n.y, n.z});
      aiVector3D t = mesh->mTextureCoords[0] ? mesh->mTextureCoords[0][i] : aiVector3D();
      out.coords.push_back({t.x, t.y});
    }
    if (!mesh->mNormals) normals_given = false;
    const Face material = Material(mesh->mMaterialIndex < scene->mNumMaterials
                                       ? scene->mMaterials[mesh->mMaterialIndex]
                                       : nullptr);
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      const aiFace& face = mesh->mFaces[f];
      if (face.mNumIndices < 3) continue;  // points and lines draw nothing
      Face polygon = material;
      polygon.first = static_cast<int>(out.indices.size());
      polygon.count = static_cast<int>(face.mNumIndices);
      for (unsigned k = 0; k < face.mNumIndices; ++k) {
        if (face.mIndices[k] >= mesh->mNumVertices) return false;
        out.indices.push_back(base + static_cast<int>(face.mIndices[k]));
      }
      out.faces.push_back(polygon);
    }
    return true;
  }

  bool AddNode(const aiNode* node, const aiMatrix4x4& parent) {
    aiMatrix4x4 to_model = parent * node->mTransformation;
    for (unsigned i = 0; i < node->mNumMeshes; ++i) {
      if (node->mMeshes[i] >= scene->mNumMeshes) return false;
      if (!AddMesh(scene->mMeshes[node->mMeshes[i]], to_model)) return false;
    }
    for (unsigned i = 0; i < node->mNumChildren; ++i)
      if (!AddNode(node->mChildren[i], to_model)) return false;
    return true;
  }
};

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

// Each vertex gets the average of the normals of all faces touching its position.
void AverageNormals(MeshGeometry& g) {
  std::map<std::tuple<float, float, float>, Vector> sums;
  auto key = [&](int vertex) {
    const Vector& p = g.positions[vertex];
    return std::make_tuple(p.x, p.y, p.z);
  };
  for (const Face& face : g.faces) {
    Vector n = FaceNormal(g, face);
    for (int k = 0; k < face.count; ++k) {
      Vector& sum = sums[key(g.indices[face.first + k])];
      sum = sum + n;
    }
  }
  for (size_t v = 0; v < g.positions.size(); ++v) {
    auto it = sums.find(key(static_cast<int>(v)));
    g.normals[v] = it == sums.end() ? Vector{} : Normalize(it->second);
  }
}

}  // namespace

bool ParseXFile(const void* data, size_t size, MeshGeometry& out) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (!HasXHeader(bytes, size) || size > kMaxFileBytes || !XFileCountsPlausible(bytes, size))
    return false;
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFileFromMemory(
      bytes, size, aiProcess_ConvertToLeftHanded | aiProcess_ValidateDataStructure, "x");
  if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
    platform::Debug("X reader: %s", importer.GetErrorString());
    return false;
  }
  MeshGeometry geometry;
  Collector collector{scene, geometry};
  if (!collector.AddNode(scene->mRootNode, aiMatrix4x4()) || geometry.faces.empty()) return false;
  if (!collector.normals_given) AverageNormals(geometry);
  out = std::move(geometry);
  return true;
}

bool LoadXFile(std::string_view name, MeshGeometry& out) {
  const std::string path = platform::ResolvePath(name);
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!platform::ReadRegularFile(path, kMaxFileBytes, bytes, reason)) {
    platform::ReportUnreadable(path, reason);
    return false;
  }
  if (ParseXFile(bytes.data(), bytes.size(), out)) return true;
  platform::ReportUnreadable(path, "not an X model this program reads");
  return false;
}

}  // namespace rm
