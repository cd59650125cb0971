// Loading models and textures, the one-shot load options and shared meshes.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/rm/mesh.h"
#include "platform/rm/shadow.h"
#include "platform/rm/texture.h"
#include "tests/scene/scene_fixture.h"

namespace {

class ModelsTest : public SceneTest {
 protected:
  static const rm::Mesh* MeshOf(ModelNo model) {
    for (const rm::Ref<rm::Visual>& v : model->Visuals())
      if (v->VisualKind() == rm::Visual::Kind::Mesh) return static_cast<const rm::Mesh*>(v.get());
    return nullptr;
  }
  // A folder of this test's own for files it writes.
  static std::string ScratchFolder() {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("skyfang-scene-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder.string();
  }
  static std::string ReadData(const char* name) {
    std::ifstream in(std::string(SKYFANG_TEST_DATA) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ModelsTest, GroupOfCopiesSharesOneMesh) {
  ModelNo handles[3] = {};
  EXPECT_EQ(Direct3D::LoadObject("CUBE.X", 3, handles), nullptr);
  for (ModelNo h : handles) {
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Parent(), Direct3D::SceneRoot);
    EXPECT_EQ(MeshOf(h), MeshOf(handles[0]));
  }
  EXPECT_NE(handles[0], handles[1]);
  EXPECT_EQ(MeshOf(handles[0])->Content().geometry.faces.size(), 6u);
}

// Every face of a loaded model shares one material of power 5: white
// highlights, no light of its own (whatever the file's materials said).
TEST_F(ModelsTest, LoadedMeshCarriesAMaterialOfPowerFive) {
  ModelNo handles[2] = {};
  Direct3D::LoadObject("cube.x", 2, handles);
  const rm::Material* material = MeshOf(handles[0])->Content().material.get();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(MeshOf(handles[1])->Content().material.get(), material);
  EXPECT_FLOAT_EQ(material->Power(), 5.0f);
  EXPECT_EQ(material->Specular(), (rm::Color{1, 1, 1}));
  EXPECT_EQ(material->Emissive(), (rm::Color{0, 0, 0}));
}

TEST_F(ModelsTest, OptionsResetAfterASuccessfulLoadAndStayAfterAFailedOne) {
  ModelNo parent = Direct3D::CreateObject();
  Direct3D::SetWireframe();
  Direct3D::SetFlat();
  Direct3D::SetScale(2.0f);
  Direct3D::SetColor(0, 1, 0);
  Direct3D::SetParent(parent);
  ModelNo handles[2] = {};
  EXPECT_EQ(Direct3D::LoadObject("missing.x", 2, handles), nullptr);
  EXPECT_EQ(Boxes(),
            std::vector<std::string>{Utf8(u8"Direct3D::LoadObject : Xファイルを読み込めません")});
  EXPECT_EQ(handles[0]->Parent(), parent);  // the frames stay, empty
  EXPECT_TRUE(handles[1]->Visuals().empty());
  EXPECT_EQ(Direct3D::Options.wireframe, 1);
  EXPECT_EQ(Direct3D::Options.scale, 2.0f);

  ModelNo model = Direct3D::LoadObject("cube.x", 0, nullptr);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->Parent(), parent);
  const rm::MeshContent& content = MeshOf(model)->Content();
  EXPECT_EQ(content.quality, rm::Quality::Wireframe);    // wireframe wins over flat
  EXPECT_FLOAT_EQ(MeshOf(model)->GetBox().max.x, 1.0f);  // scaled by 2
  EXPECT_EQ(content.geometry.faces[0].color, (rm::Color{0, 1, 0}));
  EXPECT_EQ(Direct3D::Options.wireframe, 0);
  EXPECT_EQ(Direct3D::Options.flat, 0);
  EXPECT_EQ(Direct3D::Options.color_set, 0);
  EXPECT_EQ(Direct3D::Options.scale, -999.0f);
  EXPECT_EQ(Direct3D::Options.parent, nullptr);
  EXPECT_EQ(Direct3D::LoadObject("cube.x", 0, nullptr)->Parent(), Direct3D::SceneRoot);
}

TEST_F(ModelsTest, ScaleOfExactlyMinus999LeavesTheModelUnscaled) {
  Direct3D::SetScale(-999.0f);
  ModelNo a = Direct3D::LoadObject("cube.x", 0, nullptr);
  EXPECT_FLOAT_EQ(MeshOf(a)->GetBox().max.x, 0.5f);
  Direct3D::SetScale(-1.0f);
  ModelNo b = Direct3D::LoadObject("cube.x", 0, nullptr);
  EXPECT_FLOAT_EQ(MeshOf(b)->GetBox().max.x, 0.5f);  // mirrored: still 0.5 at its far side
  EXPECT_FLOAT_EQ(MeshOf(b)->Content().geometry.positions[0].x, 0.5f);
}

TEST_F(ModelsTest, MalformedAndTruncatedFilesGiveTheBoxNeverACrash) {
  std::string cube = ReadData("cube.x"), binary = ReadData("cube_binary.x");
  const std::string cases[] = {
      "",
      "xof 0302txt 0032",
      "not an x file at all",
      cube.substr(0, cube.size() / 2),
      binary.substr(0, binary.size() - 9),
      "xof 0302txt 0032\nMesh m { 4000000000; 0.0;0.0;0.0;;",
      "xof 0302txt 0032\nMesh m { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3; 0, 1, 7;; }",  // index beyond
                                                                                  // the vertices
      "xof 0302bin 0032\x01\x00\xff\xff\xff\x7f",
  };
  const std::string folder = ScratchFolder();
  platform::SetProgramFolder(folder);
  int n = 0;
  for (const std::string& bytes : cases) {
    std::string name = "bad" + std::to_string(n++) + ".x";
    std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    EXPECT_EQ(Direct3D::LoadObject(name.c_str(), 0, nullptr), nullptr) << name;
  }
  std::filesystem::remove_all(folder);
  ASSERT_EQ(Boxes().size(), std::size(cases));
  for (const std::string& text : Boxes())
    EXPECT_EQ(text, Utf8(u8"Direct3D::LoadObject : Xファイルを読み込めません"));
}

TEST_F(ModelsTest, TextureWithFrameMaterialGoesOnTheFrames) {
  TextureNo texture = Direct3D::LoadTexture("checker.bmp");
  ASSERT_NE(texture, nullptr);
  Direct3D::SetTexture(texture, 1, 0, 2, 3);
  Direct3D::SetColor(0.5f, 0.5f, 0.5f);
  Direct3D::SetFrameMaterial();
  ModelNo handles[2];
  Direct3D::LoadObject("square.x", 2, handles);
  const rm::MeshContent& content = MeshOf(handles[0])->Content();
  EXPECT_EQ(content.texture.get(), nullptr);
  EXPECT_EQ(content.geometry.faces[0].color, (rm::Color{1, 1, 1}));  // the file's colour stays
  // The flat wrap still lays 2 x 3 repeats over the square's box (x and y -1..1).
  const rm::MeshGeometry& g = content.geometry;
  for (size_t i = 0; i < g.positions.size(); ++i) {
    EXPECT_FLOAT_EQ(g.coords[i].u, (g.positions[i].x + 1) / 2 * 2);
    EXPECT_FLOAT_EQ(g.coords[i].v, (g.positions[i].y + 1) / 2 * 3);
  }
  for (ModelNo h : handles) {
    EXPECT_EQ(h->GetMaterialMode(), rm::MaterialMode::FromFrame);
    EXPECT_EQ(h->GetTexture(), texture);
    EXPECT_EQ(h->GetColor(), (rm::Color{1, 1, 1}));  // white under the texture
  }
  EXPECT_EQ(Direct3D::Options.texture, nullptr);
  EXPECT_EQ(Direct3D::Options.frame_material, 0);
}

TEST_F(ModelsTest, CylinderWrapGoesOnceAroundAndBottomToTop) {
  TextureNo texture = Direct3D::LoadTexture("checker.bmp");
  Direct3D::SetTexture(texture, 1, 1, 1, 1);
  ModelNo model = Direct3D::LoadObject("cube.x", 0, nullptr);
  const rm::MeshContent& content = MeshOf(model)->Content();
  EXPECT_EQ(content.texture.get(), texture);
  EXPECT_TRUE(content.perspective);
  const rm::MeshGeometry& g = content.geometry;
  for (size_t i = 0; i < g.positions.size(); ++i) {
    rm::Vector p = g.positions[i];
    EXPECT_FLOAT_EQ(g.coords[i].v, p.y + 0.5f);  // origin v -0.5 / 1, scale 1 / 1
    // The angle is measured from +z toward -x; seam corners are one turn on.
    float angle = std::atan2(-p.x, p.z);
    if (angle < 0) angle += 2 * 3.14159265f;
    float u = angle / (2 * 3.14159265f);
    float got = g.coords[i].u > 1 ? g.coords[i].u - 1 : g.coords[i].u;
    EXPECT_NEAR(got, u, 1e-5);
  }
  // No side runs across the seam: the back face (z = +0.5) spans 0.875 .. 1.125.
  for (const rm::Face& face : g.faces) {
    if (g.positions[g.indices[face.first]].y == g.positions[g.indices[face.first + 2]].y)
      continue;  // a cap
    float low = 10, high = -10;
    for (int k = 0; k < face.count; ++k) {
      float u = g.coords[g.indices[face.first + k]].u;
      low = std::min(low, u), high = std::max(high, u);
    }
    EXPECT_LE(high - low, 0.5f);
  }
}

TEST_F(ModelsTest, ShadowUsesTheLightOfItsEntry) {
  Direct3D::SetShadow(1);
  ModelNo model = Direct3D::LoadObject("cube.x", 0, nullptr);
  ASSERT_EQ(model->Visuals().size(), 2u);
  ASSERT_EQ(model->Visuals()[1]->VisualKind(), rm::Visual::Kind::Shadow);
  const auto* shadow = static_cast<const rm::Shadow*>(model->Visuals()[1].get());
  EXPECT_EQ(shadow->CastingLight(), Direct3D::Lights[1].light);
  EXPECT_EQ(shadow->Caster(), MeshOf(model));
  EXPECT_EQ(Direct3D::Options.shadow_light, 0);
}

TEST_F(ModelsTest, TexturesLoadSwapAndRelease) {
  EXPECT_EQ(Direct3D::LoadTexture("missing.bmp"), nullptr);
  EXPECT_EQ(Boxes(), std::vector<std::string>{
                         Utf8(u8"Direct3D::LoadTexture : テクスチャーを読み込めません")});
  TextureNo texture = Direct3D::LoadTexture("checker.bmp");
  Direct3D::SetTransparent(texture, 0x00FF00FF);
  EXPECT_TRUE(texture->DecalTransparency());
  EXPECT_EQ(texture->TransparentColor(), 0xFF00FFu);
  Direct3D::ClearTransparent(texture);
  EXPECT_FALSE(texture->DecalTransparency());
  Direct3D::SwapTexture("missing.bmp", &texture);  // quietly fails
  EXPECT_EQ(texture, nullptr);
  EXPECT_EQ(Boxes().size(), 1u);
  Direct3D::SwapTexture("checker.bmp", &texture);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 4);
  Direct3D::ReleaseTexture(&texture);
  EXPECT_EQ(texture, nullptr);
  Direct3D::ReleaseTexture(&texture);
}

TEST_F(ModelsTest, ReleaseObjectTakesTheModelOutOfTheScene) {
  ModelNo model = Direct3D::CreateObject();
  size_t before = Direct3D::SceneRoot->Children().size();
  Direct3D::ReleaseObject(&model);
  EXPECT_EQ(model, nullptr);
  EXPECT_EQ(Direct3D::SceneRoot->Children().size(), before - 1);
  Direct3D::ReleaseObject(&model);  // already 0
}

}  // namespace
