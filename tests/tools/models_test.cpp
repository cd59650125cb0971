#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <string>

#include "data_files.h"
#include "platform/rm/xfile.h"

namespace datatest {
namespace {

struct Vec {
  double x, y, z;
};
Vec Minus(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The basic structure of a text X file's first mesh: what a mesh builder needs from it.
struct XMesh {
  std::vector<Vec> positions, normals;
  std::vector<std::array<size_t, 3>> faces, normalFaces;
  size_t textureCoords = 0, materials = 0, materialFaces = 0;
  bool materialDefined = false;
};

// Splits the text into names, numbers and braces; the separators ';' and ',' only end tokens.
class Tokens {
 public:
  explicit Tokens(const std::string& text) {
    std::string token;
    for (char c : text + " ") {
      if (std::isspace(static_cast<unsigned char>(c)) || c == ';' || c == ',' || c == '{' ||
          c == '}') {
        if (!token.empty()) list_.push_back(token);
        token.clear();
        if (c == '{' || c == '}') list_.push_back(std::string(1, c));
      } else {
        token += c;
      }
    }
  }
  bool More() const { return at_ < list_.size(); }
  std::string Next() { return More() ? list_[at_++] : std::string(); }
  bool Expect(const std::string& what) { return Next() == what; }
  bool SkipTo(const std::string& what) {
    while (More())
      if (Next() == what) return true;
    return false;
  }
  double Number(bool& ok) {
    const std::string t = Next();
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    ok = ok && !t.empty() && *end == 0;
    return v;
  }

 private:
  std::vector<std::string> list_;
  size_t at_ = 0;
};

bool ReadVectors(Tokens& t, std::vector<Vec>& out) {
  bool ok = true;
  const double count = t.Number(ok);
  for (int i = 0; ok && i < int(count); ++i)
    out.push_back({t.Number(ok), t.Number(ok), t.Number(ok)});
  return ok;
}

bool ReadTriangles(Tokens& t, std::vector<std::array<size_t, 3>>& out) {
  bool ok = true;
  const double count = t.Number(ok);
  for (int i = 0; ok && i < int(count); ++i) {
    ok = ok && t.Number(ok) == 3;
    out.push_back({size_t(t.Number(ok)), size_t(t.Number(ok)), size_t(t.Number(ok))});
  }
  return ok;
}

bool ParseX(const std::string& text, XMesh& mesh) {
  if (text.rfind("xof 0303txt 0032", 0) != 0) return false;
  Tokens t(text.substr(16));
  if (!t.SkipTo("Mesh")) return false;
  t.Next();  // the mesh's name
  if (!t.Expect("{") || !ReadVectors(t, mesh.positions) || !ReadTriangles(t, mesh.faces))
    return false;
  bool ok = true;
  while (ok && t.More()) {
    const std::string block = t.Next();
    if (block == "}") break;
    if (!t.Expect("{")) return false;
    if (block == "MeshNormals") {
      ok = ReadVectors(t, mesh.normals) && ReadTriangles(t, mesh.normalFaces);
    } else if (block == "MeshTextureCoords") {
      mesh.textureCoords = size_t(t.Number(ok));
      for (size_t i = 0; ok && i < 2 * mesh.textureCoords; ++i) t.Number(ok);
    } else if (block == "MeshMaterialList") {
      mesh.materials = size_t(t.Number(ok));
      mesh.materialFaces = size_t(t.Number(ok));
      for (size_t i = 0; ok && i < mesh.materialFaces; ++i)
        ok = t.Number(ok) < double(mesh.materials);
      ok = ok && t.Expect("Material") && t.Expect("{");
      for (int i = 0; ok && i < 4 + 1 + 3 + 3; ++i) t.Number(ok);
      mesh.materialDefined = ok && t.Expect("}");
      ok = ok && t.Expect("}");
      continue;
    } else {
      return false;
    }
    ok = ok && t.Expect("}");
  }
  return ok;
}

struct ModelCase {
  const char* file;
  double width, height, length;  // extents along x, y, z: at most these
  double minWidth;               // and at least this across
  size_t maxTriangles;
};

void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.file; }

class Model : public testing::TestWithParam<ModelCase> {
 protected:
  XMesh Load() {
    const std::vector<uint8_t> bytes = ReadDataFile(std::string("MODEL/") + GetParam().file);
    XMesh mesh;
    EXPECT_TRUE(ParseX(std::string(bytes.begin(), bytes.end()), mesh)) << GetParam().file;
    return mesh;
  }
};

TEST_P(Model, HasConsistentMeshNormalsCoordinatesAndMaterial) {
  const XMesh mesh = Load();
  ASSERT_FALSE(mesh.faces.empty());
  EXPECT_LE(mesh.faces.size(), GetParam().maxTriangles);
  for (const auto& f : mesh.faces)
    for (size_t i : f) ASSERT_LT(i, mesh.positions.size());
  ASSERT_EQ(mesh.normalFaces.size(), mesh.faces.size());
  for (const auto& f : mesh.normalFaces)
    for (size_t i : f) ASSERT_LT(i, mesh.normals.size());
  EXPECT_EQ(mesh.textureCoords, mesh.positions.size());
  EXPECT_EQ(mesh.materials, 1u);
  EXPECT_EQ(mesh.materialFaces, mesh.faces.size());
  EXPECT_TRUE(mesh.materialDefined);
}

TEST_P(Model, FacesAreWoundClockwiseTowardTheirNormals) {
  const XMesh mesh = Load();
  ASSERT_EQ(mesh.normalFaces.size(), mesh.faces.size());
  for (size_t f = 0; f < mesh.faces.size(); ++f) {
    const Vec a = mesh.positions[mesh.faces[f][0]], b = mesh.positions[mesh.faces[f][1]],
              c = mesh.positions[mesh.faces[f][2]];
    const Vec n = mesh.normals[mesh.normalFaces[f][0]];
    EXPECT_NEAR(Dot(n, n), 1.0, 1e-4) << "face " << f;
    // In left-handed axes a face seen clockwise from the front has (b - a) x (c - a) toward the
    // viewer.
    EXPECT_GT(Dot(Cross(Minus(b, a), Minus(c, a)), n), 0) << "face " << f;
  }
}

TEST_P(Model, FitsItsCollisionBox) {
  const XMesh mesh = Load();
  ASSERT_FALSE(mesh.positions.empty());
  Vec low = mesh.positions[0], high = low;
  for (const Vec& p : mesh.positions) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  EXPECT_LE(high.x - low.x, GetParam().width + 1e-6);
  EXPECT_GE(high.x - low.x, GetParam().minWidth);
  EXPECT_LE(high.y - low.y, GetParam().height + 1e-6);
  EXPECT_LE(high.z - low.z, GetParam().length + 1e-6);
  EXPECT_NEAR(high.x + low.x, 0, 1e-6) << "centred across, where it collides";
}

TEST_P(Model, ReadsThroughTheEngineLoaderWithItsWindingKept) {
  const XMesh mesh = Load();
  const std::vector<uint8_t> bytes = ReadDataFile(std::string("MODEL/") + GetParam().file);
  rm::MeshGeometry geometry;
  ASSERT_TRUE(rm::ParseXFile(bytes.data(), bytes.size(), geometry));
  ASSERT_EQ(geometry.faces.size(), mesh.faces.size());
  // Read in the file's own axes and size: the left-handed axes come back as they were written.
  const rm::Box box = rm::BoundingBox(geometry);
  Vec low = mesh.positions.at(0), high = low;
  for (const Vec& p : mesh.positions) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  EXPECT_NEAR(box.min.x, low.x, 1e-5);
  EXPECT_NEAR(box.min.y, low.y, 1e-5);
  EXPECT_NEAR(box.min.z, low.z, 1e-5);
  EXPECT_NEAR(box.max.x, high.x, 1e-5);
  EXPECT_NEAR(box.max.y, high.y, 1e-5);
  EXPECT_NEAR(box.max.z, high.z, 1e-5);
  for (size_t f = 0; f < geometry.faces.size(); ++f) {
    const rm::Face& face = geometry.faces[f];
    ASSERT_EQ(face.count, 3);
    const rm::Vector a = geometry.positions[size_t(geometry.indices[size_t(face.first)])];
    const rm::Vector b = geometry.positions[size_t(geometry.indices[size_t(face.first) + 1])];
    const rm::Vector c = geometry.positions[size_t(geometry.indices[size_t(face.first) + 2])];
    const Vec n{mesh.normals[mesh.normalFaces[f][0]]};
    const Vec cross =
        Cross(Vec{b.x - a.x, b.y - a.y, b.z - a.z}, Vec{c.x - a.x, c.y - a.y, c.z - a.z});
    EXPECT_GT(Dot(cross, n), 0) << "face " << f << " turned over";
  }
}

// Every model but the ship, whose wings and fins are open blades, is a closed solid.
class ClosedModel : public Model {};

TEST_P(ClosedModel, IsWatertightAndFacesOutward) {
  const XMesh mesh = Load();
  // Corners are compared by position, since flat faces carry corners of their own.
  std::map<std::array<long, 3>, int> ids;
  const auto id = [&](const Vec& p) {
    const std::array<long, 3> key{std::lround(p.x * 1e5), std::lround(p.y * 1e5),
                                  std::lround(p.z * 1e5)};
    return ids.emplace(key, int(ids.size())).first->second;
  };
  std::map<std::pair<int, int>, int> edges;
  Vec centre{0, 0, 0};
  for (const Vec& p : mesh.positions) centre = {centre.x + p.x, centre.y + p.y, centre.z + p.z};
  centre = {centre.x / double(mesh.positions.size()), centre.y / double(mesh.positions.size()),
            centre.z / double(mesh.positions.size())};
  for (const auto& f : mesh.faces) {
    for (int k = 0; k < 3; ++k)
      ++edges[{id(mesh.positions[f[size_t(k)]]), id(mesh.positions[f[size_t(k + 1) % 3]])}];
    const Vec a = mesh.positions[f[0]], b = mesh.positions[f[1]], c = mesh.positions[f[2]];
    const Vec middle{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
    EXPECT_GT(Dot(Cross(Minus(b, a), Minus(c, a)), Minus(middle, centre)), 0) << "faces inward";
  }
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << "edge used twice in one direction";
    EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "edge without a neighbour";
  }
}

const ModelCase kShip{"ship.x", 0.42, 0.2, 0.45, 0.38, 40};
const ModelCase kSolids[] = {
    {"SHOT.X", 0.1, 0.1, 0.2, 0.02, 8},
    {"ENEMY.X", 0.4, 0.4, 0.4, 0.38, 12},
    {"BOMB.X", 0.1, 0.1, 0.1, 0.05, 8},
    {"STAR.X", 0.3, 0.3, 0.1, 0.1, 4},
};

std::string FileLabel(const testing::TestParamInfo<ModelCase>& info) {
  const std::string name = info.param.file;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Ship, Model, testing::Values(kShip), FileLabel);
INSTANTIATE_TEST_SUITE_P(Solids, Model, testing::ValuesIn(kSolids), FileLabel);
INSTANTIATE_TEST_SUITE_P(Solids, ClosedModel, testing::ValuesIn(kSolids), FileLabel);

TEST(ModelFiles, NotAFileOfTheRightKindFailsToParse) {
  XMesh mesh;
  EXPECT_FALSE(ParseX("xof 0303bin 0032", mesh));
  EXPECT_FALSE(ParseX("xof 0303txt 0032\nMesh m {\n 3;\n 0;0;0;,\n 1;0;0;;\n", mesh))
      << "truncated";
}

}  // namespace
}  // namespace datatest
