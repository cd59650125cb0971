// Every file of the real corpus and every copy of the game's models read by our
// reader and by the model library it replaced: the same vertices, faces,
// normals, texture coordinates and material colours.
//
// The one file outside platform/ that includes a library's headers: the library
// is this test's oracle and linked into this test program only.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <cmath>
#include <cstring>

#include "platform/rm/xfile.h"
#include "tests/xfile/corpus.h"

namespace {

// The library's scene as the engine's geometry: a vertex per face corner,
// positions and normals through the node transforms, faces by mesh.
struct OracleReader {
  const aiScene* scene;
  rm::MeshGeometry& out;
  bool normals_given = true;
  bool colors_given = false;

  void AddMesh(const aiMesh* mesh, const aiMatrix4x4& to_model) {
    const int base = int(out.positions.size());
    const aiMatrix3x3 turn(to_model);
    for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
      const aiVector3D p = to_model * mesh->mVertices[i];
      out.positions.push_back({p.x, p.y, p.z});
      const aiVector3D n = mesh->mNormals ? (turn * mesh->mNormals[i]).Normalize() : aiVector3D();
      out.normals.push_back({n.x, n.y, n.z});
      const aiVector3D t = mesh->mTextureCoords[0] ? mesh->mTextureCoords[0][i] : aiVector3D();
      out.coords.push_back({t.x, t.y});
      const aiColor4D c = mesh->mColors[0] ? mesh->mColors[0][i] : aiColor4D(1, 1, 1, 1);
      out.colors.push_back({c.r, c.g, c.b});
    }
    normals_given = normals_given && mesh->mNormals;
    colors_given = colors_given || mesh->mColors[0];
    // A mesh without a material gets an unnamed grey one from the library; the
    // engine draws it white, as it draws a face without a material.
    rm::Face material;
    aiString name;
    const aiMaterial* m = scene->mMaterials[mesh->mMaterialIndex];
    if (m->Get(AI_MATKEY_NAME, name) == AI_SUCCESS && name.length > 0 &&
        std::strcmp(name.C_Str(), AI_DEFAULT_MATERIAL_NAME) != 0) {
      aiColor4D diffuse(1, 1, 1, 1), emissive(0, 0, 0, 1);
      m->Get(AI_MATKEY_COLOR_DIFFUSE, diffuse);
      m->Get(AI_MATKEY_COLOR_EMISSIVE, emissive);
      material.color = {diffuse.r, diffuse.g, diffuse.b};
      material.emissive = {emissive.r, emissive.g, emissive.b};
    }
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      const aiFace& face = mesh->mFaces[f];
      if (face.mNumIndices < 3) continue;
      rm::Face polygon = material;
      polygon.first = int(out.indices.size());
      polygon.count = int(face.mNumIndices);
      for (unsigned k = 0; k < face.mNumIndices; ++k)
        out.indices.push_back(base + int(face.mIndices[k]));
      out.faces.push_back(polygon);
    }
  }

  void AddNode(const aiNode* node, const aiMatrix4x4& parent) {
    const aiMatrix4x4 to_model = parent * node->mTransformation;
    for (unsigned i = 0; i < node->mNumMeshes; ++i)
      AddMesh(scene->mMeshes[node->mMeshes[i]], to_model);
    for (unsigned i = 0; i < node->mNumChildren; ++i) AddNode(node->mChildren[i], to_model);
  }
};

// False when the library refuses the file; `normals` and `colors` say whether it gave them.
bool ReadWithLibrary(const std::vector<uint8_t>& bytes, rm::MeshGeometry& out, bool& normals,
                     bool& colors) {
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFileFromMemory(
      bytes.data(), bytes.size(), aiProcess_ConvertToLeftHanded | aiProcess_ValidateDataStructure,
      "x");
  if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) return false;
  OracleReader reader{scene, out};
  reader.AddNode(scene->mRootNode, aiMatrix4x4());
  normals = reader.normals_given;
  colors = reader.colors_given;
  if (!colors) out.colors.clear();
  return true;
}

bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(a)); }
bool Near(rm::Vector a, rm::Vector b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
bool Near(rm::Color a, rm::Color b) {
  return Near(a.red, b.red) && Near(a.green, b.green) && Near(a.blue, b.blue);
}

// Corner by corner; normals only where the file gives them (the library makes none).
void ExpectSameGeometry(const rm::MeshGeometry& ours, const rm::MeshGeometry& library,
                        bool compare_normals) {
  ASSERT_EQ(ours.faces.size(), library.faces.size());
  ASSERT_EQ(ours.positions.size(), library.positions.size());
  ASSERT_EQ(ours.colors.size(), library.colors.size()) << "vertex colours given by one only";
  int wrong = 0;
  for (size_t f = 0; f < ours.faces.size() && wrong < 5; ++f) {
    const rm::Face &a = ours.faces[f], &b = library.faces[f];
    ASSERT_EQ(a.count, b.count) << "face " << f;
    if (!Near(a.color, b.color) || !Near(a.emissive, b.emissive)) {
      ADD_FAILURE() << "material colours of face " << f << ": ours " << a.color.red << ","
                    << a.color.green << "," << a.color.blue << " the library's " << b.color.red
                    << "," << b.color.green << "," << b.color.blue;
      ++wrong;
    }
    for (int k = 0; k < a.count; ++k) {
      const int u = ours.indices[a.first + k], v = library.indices[b.first + k];
      bool same = Near(ours.positions[u], library.positions[v]) &&
                  Near(ours.coords[u].u, library.coords[v].u) &&
                  Near(ours.coords[u].v, library.coords[v].v) &&
                  (!compare_normals || Near(ours.normals[u], library.normals[v])) &&
                  (ours.colors.empty() || Near(ours.colors[u], library.colors[v]));
      if (!same) {
        ADD_FAILURE() << "corner " << k << " of face " << f;
        ++wrong;
      }
    }
  }
}

class Oracle : public testing::TestWithParam<std::string> {};

TEST_P(Oracle, OurReaderAgreesWithTheLibrary) {
  const std::vector<uint8_t> bytes = xtest::ReadFile(GetParam());
  ASSERT_FALSE(bytes.empty());
  rm::MeshGeometry ours, library;
  std::string why;
  ASSERT_TRUE(rm::ParseXFile(bytes.data(), bytes.size(), ours, &why)) << why;
  bool normals = false, colors = false;
  ASSERT_TRUE(ReadWithLibrary(bytes, library, normals, colors));
  ExpectSameGeometry(ours, library, normals);
}

std::vector<std::string> Corpus() {
  std::vector<std::string> files = xtest::RealModels();
  for (const std::string& copy : xtest::GameModelCopies()) files.push_back(copy);
  return files;
}

std::string FileName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(info.param.find_last_of('/') + 1);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, Oracle, testing::ValuesIn(Corpus()), FileName);

}  // namespace
