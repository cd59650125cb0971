// The software renderer as the scene graph drives it: projection, depth,
// quality, clipping, textures and wraps, seen through rendered pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/rm/frame.h"
#include "platform/rm/light.h"
#include "platform/rm/material.h"
#include "platform/rm/mesh.h"
#include "platform/rm/raster.h"
#include "platform/rm/system.h"
#include "platform/rm/viewport.h"
#include "platform/rm/wrap.h"
#include "platform/rm/xfile.h"
#include "tests/support/contract.h"
#include "tests/support/memory_target.h"

namespace {

using testing_support::MemoryTarget;

constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kWhite = 0xFFFF;

std::string DataFile(const char* name) { return std::string(SKYFANG_TEST_DATA) + "/" + name; }

// A scene with a camera at the origin looking along +z over a 640 x 480
// device, lit by a full ambient light only.
class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = rm::System::Create();
    device_ = system_->CreateDevice(1, &target_);
    root_ = rm::Frame::Create(nullptr);
    camera_ = rm::Frame::Create(root_);
    viewport_ = rm::Viewport::Create(device_, camera_, 0, 0, 640, 480);
    viewport_->SetBack(100);
    ambient_ = rm::Frame::Create(root_);
    rm::Light* light = rm::Light::Create(rm::LightKind::Ambient, {1, 1, 1});
    ambient_->AddLight(light);
    light->Release();
  }
  void TearDown() override {
    for (rm::Object* o :
         std::initializer_list<rm::Object*>{viewport_, camera_, ambient_, root_, device_, system_})
      o->Release();
  }
  // A frame under the root at p carrying the mesh of an X file with the given quality.
  rm::Frame* Model(const char* file, rm::Vector p, rm::Quality quality = rm::Quality::Gouraud,
                   rm::Color* color = nullptr) {
    rm::MeshBuilder* builder = rm::MeshBuilder::Create();
    EXPECT_TRUE(builder->Load(DataFile(file)));
    builder->SetQuality(quality);
    if (color) builder->SetColor(*color);
    rm::Mesh* mesh = builder->CreateMesh();
    rm::Frame* frame = rm::Frame::Create(root_);
    frame->AddVisual(mesh);
    frame->SetPosition(root_, p);
    mesh->Release();
    builder->Release();
    frame->Release();  // the root keeps it
    return frame;
  }

  // Draws the scene again by the plain path: the pixels where it differs from
  // the frame the fast spans drew.
  int ReferenceDifferences() {
    std::vector<uint16_t> fast;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) fast.push_back(target_.At(x, y));
    rm::ForceReferencePath(true);
    system_->Tick(1);
    rm::ForceReferencePath(false);
    int differing = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) differing += target_.At(x, y) != fast[size_t(y) * 640 + x];
    return differing;
  }

  MemoryTarget target_{640, 480};
  rm::System* system_;
  rm::Device* device_;
  rm::Frame *root_, *camera_, *ambient_;
  rm::Viewport* viewport_;
};

TEST_F(SceneFixture, UnitCubeCoversTheRectangleFieldHalfPredicts) {
  Model("cube.x", {0, 0, 5});
  system_->Tick(1);
  // Front face at distance 4.5: half size 0.5 / 4.5 * 480 pixels about the centre.
  float half = 0.5f / 4.5f * 480;
  std::vector<int> e = target_.Extent(0);
  EXPECT_NEAR(e[0], 320 - half, 1);
  EXPECT_NEAR(e[2], 320 + half, 1);
  EXPECT_NEAR(e[1], 240 - half, 1);
  EXPECT_NEAR(e[3], 240 + half, 1);
  EXPECT_EQ(target_.At(320, 240), kRed);     // material colour under full ambient light
  EXPECT_EQ(target_.At(5, 5), 0);            // the black background
  EXPECT_EQ(device_->TrianglesDrawn(), 2u);  // only the front face is turned toward the camera
}

TEST_F(SceneFixture, BinaryXFileGivesTheSamePicture) {
  rm::Frame* text = Model("cube.x", {0, 0, 5});
  system_->Tick(1);
  std::vector<int> from_text = target_.Extent(0);
  root_->DeleteChild(text);
  Model("cube_binary.x", {0, 0, 5});
  system_->Tick(1);
  EXPECT_EQ(target_.Extent(0), from_text);
  EXPECT_EQ(target_.At(320, 240), kRed);
}

TEST_F(SceneFixture, NearerModelHidesFartherWhateverTheOrder) {
  rm::Color green{0, 1, 0};
  for (bool near_first : {true, false}) {
    SCOPED_TRACE(near_first);
    rm::Frame* a = near_first ? Model("cube.x", {0, 0, 4})
                              : Model("cube.x", {1.0f, 0, 8}, rm::Quality::Gouraud, &green);
    rm::Frame* b = near_first ? Model("cube.x", {1.0f, 0, 8}, rm::Quality::Gouraud, &green)
                              : Model("cube.x", {0, 0, 4});
    system_->Tick(1);
    // The near cube spans x 251..388, the far one 352..416.
    EXPECT_EQ(target_.At(370, 240), kRed);
    EXPECT_EQ(target_.At(405, 240), kGreen);
    root_->DeleteChild(a);
    root_->DeleteChild(b);
  }
}

TEST_F(SceneFixture, WireframeDrawsEdgesOnly) {
  Model("cube.x", {0, 0, 5}, rm::Quality::Wireframe);
  system_->Tick(1);
  std::vector<int> e = target_.Extent(0);
  EXPECT_NEAR(e[0], 320 - 53.3, 1.5);
  EXPECT_EQ(target_.At(320, 240), 0);  // the inside of the face stays background
  EXPECT_EQ(target_.At(e[0], 240), kRed);
  EXPECT_EQ(target_.At(320, e[1]), kRed);
}

TEST_F(SceneFixture, ModelCutByTheFrontPlaneDrawsItsFarPart) {
  // Off to the right the cube shows its left side, spanning z 0.5 .. 1.5.
  Model("cube.x", {0.6f, 0, 1});
  viewport_->SetFront(0.1f);
  system_->Tick(1);
  int whole = target_.Count(kRed);
  viewport_->SetFront(1);
  system_->Tick(1);
  int cut = target_.Count(kRed);
  EXPECT_GT(cut, 0);
  EXPECT_LT(cut, whole);
}

TEST_F(SceneFixture, ModelBeyondTheBackPlaneIsNotDrawn) {
  viewport_->SetBack(10);
  Model("cube.x", {0, 0, 20});
  system_->Tick(1);
  EXPECT_EQ(target_.Count(kRed), 0);
}

TEST_F(SceneFixture, ViewportRectangleClipsAndCentresTheView) {
  viewport_->Configure(100, 50, 200, 100);  // shorter side 100: 100 pixels per unit at distance 1
  viewport_->SetFront(0.1f);
  Model("cube.x", {0, 0, 0.9f});  // front face at 0.4: far larger than the rectangle
  system_->Tick(1);
  EXPECT_EQ(target_.Extent(0xDEAD), (std::vector<int>{100, 50, 300, 150}));
  EXPECT_EQ(target_.At(200, 100), kRed);
}

TEST_F(SceneFixture, UnlitFlatIgnoresLightAndGouraudFollowsIt) {
  // Replace the ambient light by a dim one and a light from straight ahead.
  root_->DeleteChild(ambient_);
  rm::Frame* lamp = rm::Frame::Create(root_);
  rm::Light* parallel = rm::Light::Create(rm::LightKind::ParallelPoint, {0.5f, 0.5f, 0.5f});
  lamp->AddLight(parallel);
  lamp->SetPosition(root_, {0, 0, -100});
  rm::Frame* lit = Model("cube.x", {-1, 0, 5});
  Model("cube.x", {1, 0, 5}, rm::Quality::UnlitFlat);
  system_->Tick(1);
  // Gouraud: each front corner's normal leans 54.7 degrees off the light, so
  // the lit colour is 0.5 x cos (about 0.29) of red at every pixel of the face.
  uint16_t gouraud = target_.At(320 - 96, 240);
  EXPECT_NEAR((gouraud >> 11) / 31.0, 0.5 / std::sqrt(3.0), 0.05);
  EXPECT_EQ(target_.At(320 + 96, 240), kRed);  // unlit: the material colour itself
  root_->DeleteChild(lit);
  parallel->Release();
  lamp->Release();
}

// A file of this process's own in the temporary folder, removed when it goes out of scope.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& bytes)
      : path_(testing::TempDir() + "skyfang-rm-" + std::to_string(getpid()) + ".x") {
    FILE* f = fopen(path_.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
  ~ScratchFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A unit sphere about the origin with normals of its own, as the text of an X
// file of rings x segments quads cut into triangles facing outward.
std::string SphereText(int rings, int segments) {
  std::vector<rm::Vector> points;
  for (int i = 0; i <= rings; ++i)
    for (int j = 0; j <= segments; ++j) {
      const double lat = M_PI * (0.5 - double(i) / rings), lon = 2 * M_PI * j / segments;
      points.push_back({float(std::cos(lat) * std::sin(lon)), float(std::sin(lat)),
                        float(-std::cos(lat) * std::cos(lon))});
    }
  std::vector<std::array<int, 3>> triangles;
  auto add = [&](int a, int b, int c) {
    const rm::Vector pa = points[a], pb = points[b], pc = points[c];
    if (rm::Dot(rm::Cross(pb - pa, pc - pa), pa + pb + pc) < 0) std::swap(b, c);  // outward
    triangles.push_back({a, b, c});
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      const int a = i * (segments + 1) + j, b = a + 1, c = a + segments + 1, d = c + 1;
      if (i > 0) add(a, b, d);
      if (i < rings - 1) add(a, d, c);
    }
  std::string list, faces;
  for (const rm::Vector& p : points)
    list += std::to_string(p.x) + ";" + std::to_string(p.y) + ";" + std::to_string(p.z) + ";,\n";
  list.replace(list.size() - 2, 1, ";");
  for (const auto& t : triangles)
    faces += "3;" + std::to_string(t[0]) + "," + std::to_string(t[1]) + "," + std::to_string(t[2]) +
             ";,\n";
  faces.replace(faces.size() - 2, 1, ";");
  const std::string counts = std::to_string(points.size()) + ";\n",
                    face_count = std::to_string(triangles.size()) + ";\n";
  return "xof 0302txt 0032\nMesh sphere {\n" + counts + list + face_count + faces +
         "MeshNormals {\n" + counts + list + face_count + faces + "}\n}\n";
}

// A lit sphere against the lighting computed directly at the point each pixel
// sees: ambient 0, one parallel point light from the upper right of the
// camera, the sphere's colour times the light's diffuse part plus, with a
// material, the light times the material's specular colour times (N.H)^power,
// H halfway between the directions to the light and to the eye as seen from
// the sphere's centre. The highlight's place and its fall-off across the
// sphere follow the power.
TEST_F(SceneFixture, HighlightOfALitSphereFollowsTheMaterial) {
  root_->DeleteChild(ambient_);
  rm::Frame* lamp = rm::Frame::Create(root_);
  const float strength = 0.6f;
  rm::Light* light =
      rm::Light::Create(rm::LightKind::ParallelPoint, {strength, strength, strength});
  lamp->AddLight(light);
  lamp->SetPosition(root_, {4, 4, 5});
  const rm::Vector centre{0, 0, 5}, to_light = rm::Normalize({1, 1, 0});
  const rm::Vector halfway = rm::Normalize(to_light + rm::Normalize(centre * -1.0f));
  const rm::Color colour{0.3f, 0.15f, 0.05f};
  const ScratchFile sphere(SphereText(48, 96));
  for (float power : {0.0f, 5.0f, 7.5f, 20.0f}) {  // 0: no material
    SCOPED_TRACE(testing::Message() << "power " << power);
    rm::MeshBuilder* builder = rm::MeshBuilder::Create();
    ASSERT_TRUE(builder->Load(sphere.Path()));
    builder->SetColor(colour);
    rm::Material* material = power > 0 ? rm::Material::Create(power) : nullptr;
    builder->SetMaterial(material);
    rm::Mesh* mesh = builder->CreateMesh();
    rm::Frame* frame = rm::Frame::Create(root_);
    frame->AddVisual(mesh);
    frame->SetPosition(root_, centre);
    system_->Tick(1);

    // How far the drawn levels stray from the computed ones, and where the
    // pixels of at least half the brightest level lie, drawn and computed.
    // Away from the line where the light stops reaching the surface (and the
    // highlight ends with it, which the corners' colours blur).
    double error_sum = 0, error_max = 0, peak_drawn = 0, peak_direct = 0;
    std::vector<std::array<double, 4>> seen;  // x, y, drawn, computed (green)
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const rm::Vector ray = rm::Normalize({(x + 0.5f - 320) / 480, (240 - y - 0.5f) / 480, 1});
        const float b = rm::Dot(ray, centre), c = rm::Dot(centre, centre) - 1;
        if (b * b - c <= 0) continue;
        const rm::Vector point = ray * (b - std::sqrt(b * b - c)), normal = point - centre;
        if (-rm::Dot(normal, ray) < 0.3f) continue;  // too near the outline for a fair reading
        const float diffuse = std::max(rm::Dot(normal, to_light), 0.0f);
        if (std::abs(rm::Dot(normal, to_light)) < 0.1f) continue;
        const float highlight = power > 0 && diffuse > 0
                                    ? std::pow(std::max(rm::Dot(normal, halfway), 0.0f), power)
                                    : 0;
        const rm::Color direct{strength * (colour.red * diffuse + highlight),
                               strength * (colour.green * diffuse + highlight),
                               strength * (colour.blue * diffuse + highlight)};
        const uint16_t v = target_.At(x, y);
        const double drawn[3] = {(v >> 11) / 31.0, ((v >> 5) & 63) / 63.0, (v & 31) / 31.0};
        const double computed[3] = {direct.red, direct.green, direct.blue};
        for (int k = 0; k < 3; ++k) {
          const double error = std::abs(drawn[k] - computed[k]);
          error_sum += error;
          error_max = std::max(error_max, error);
        }
        seen.push_back({double(x), double(y), drawn[1], computed[1]});
        peak_drawn = std::max(peak_drawn, drawn[1]);
        peak_direct = std::max(peak_direct, computed[1]);
      }
    ASSERT_GT(seen.size(), 20000u);
    EXPECT_LT(error_sum / (3 * seen.size()), 0.008);
    EXPECT_LT(error_max, 0.05);
    EXPECT_NEAR(peak_drawn, peak_direct, 0.03);
    if (power > 0) {  // the highlight (the dim diffuse light alone has too few levels)
      double drawn_at[3] = {}, direct_at[3] = {};  // sums of x, y and count of the bright pixels
      for (const auto& [x, y, drawn, computed] : seen) {
        if (drawn >= 0.5 * peak_drawn) drawn_at[0] += x, drawn_at[1] += y, drawn_at[2] += 1;
        if (computed >= 0.5 * peak_direct) direct_at[0] += x, direct_at[1] += y, direct_at[2] += 1;
      }
      EXPECT_NEAR(drawn_at[0] / drawn_at[2], direct_at[0] / direct_at[2], 1.5);
      EXPECT_NEAR(drawn_at[1] / drawn_at[2], direct_at[1] / direct_at[2], 1.5);
      EXPECT_NEAR(drawn_at[2], direct_at[2], 0.05 * direct_at[2]);  // the same spread
    }
    EXPECT_EQ(ReferenceDifferences(), 0);
    root_->DeleteChild(frame);
    for (rm::Object* o : std::initializer_list<rm::Object*>{frame, mesh, builder}) o->Release();
    if (material) material->Release();
  }
  lamp->Release();
  light->Release();
}

TEST_F(SceneFixture, FlatWrapSpansTheModelsBox) {
  // A 2 x 2 texture: red, green on top, blue, white below; the square is two units wide.
  rm::Texture* texture = rm::Texture::Create(2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  rm::MeshBuilder* builder = rm::MeshBuilder::Create();
  ASSERT_TRUE(builder->Load(DataFile("square.x")));
  builder->SetTexture(texture);
  rm::Mesh* mesh = builder->CreateMesh();
  rm::Box box = mesh->GetBox();
  float width = box.max.x - box.min.x, height = box.max.y - box.min.y;
  rm::WrapParameters flat{rm::WrapKind::Flat, {0, 0, 0},          {0, 0, 1}, {0, 1, 0},
                          box.min.x / width,  box.min.y / height, 1 / width, 1 / height};
  rm::Wrap* wrap = rm::Wrap::Create(flat);
  wrap->Apply(mesh);
  rm::Frame* frame = rm::Frame::Create(root_);
  frame->AddVisual(mesh);
  frame->SetPosition(root_, {0, 0, 4});  // 2 units at distance 4: 240 pixels wide
  system_->Tick(1);
  // u grows to the right and v upward in the model, so the top row of the
  // picture lies along the bottom of the square.
  EXPECT_EQ(target_.At(260, 300), kRed);    // lower left
  EXPECT_EQ(target_.At(380, 300), kGreen);  // lower right
  EXPECT_EQ(target_.At(260, 180), 0x001F);  // upper left: blue
  EXPECT_EQ(target_.At(380, 180), kWhite);  // upper right
  texture->SetDecalTransparency(true);
  texture->SetDecalTransparentColor(0xFF0000FF);  // the top byte does not count
  system_->Tick(1);
  EXPECT_EQ(target_.At(260, 180), 0);  // blue texels are left out
  EXPECT_EQ(target_.At(380, 180), kWhite);
  for (rm::Object* o : std::initializer_list<rm::Object*>{frame, wrap, mesh, builder, texture})
    o->Release();
}

// Cubes turned every way along two rows (lifted by rise), every other one
// textured with a wrap.
void AddCubes(rm::Frame* root, int count, rm::Texture* texture, bool perspective,
              const std::vector<rm::Quality>& qualities, float rise) {
  for (int n = 0; n < count; ++n) {
    rm::MeshBuilder* builder = rm::MeshBuilder::Create();
    ASSERT_TRUE(builder->Load(DataFile("cube.x")));
    builder->SetQuality(qualities[size_t(n) % qualities.size()]);
    builder->SetColor({0.3f + 0.04f * n, 1.0f - 0.05f * n, 0.6f});
    if (texture && n % 2 == 0) builder->SetTexture(texture);
    builder->SetPerspective(perspective);
    rm::Mesh* mesh = builder->CreateMesh();
    rm::Wrap* wrap =
        rm::Wrap::Create({rm::WrapKind::Cylinder, {}, {0, 1, 0}, {0, 0, 1}, 0, -0.5f, 2, 1});
    wrap->Apply(mesh);
    rm::Frame* frame = rm::Frame::Create(root);
    frame->AddVisual(mesh);
    frame->SetPosition(root, {-3.5f + (n % 8), -1.8f + 1.2f * (n / 8) + rise, 4.0f + 0.3f * n});
    frame->AddRotation(rm::Combine::Before, {1, 1, 0.3f}, 0.4f * n);
    for (rm::Object* o : std::initializer_list<rm::Object*>{frame, wrap, mesh, builder})
      o->Release();
  }
}

// A busy scene of every kind of fill, drawn by the fast spans and by the
// plain path: the two must agree pixel for pixel, perspective-correct
// texturing included (its fast spans divide eight pixels at once, exactly).
TEST_F(SceneFixture, FastAndReferencePathsGiveTheSamePixels) {
  rm::Frame* lamp = rm::Frame::Create(root_);
  rm::Light* point = rm::Light::Create(rm::LightKind::Point, {0.6f, 0.4f, 0.3f});
  lamp->AddLight(point);
  lamp->SetPosition(root_, {2, 3, -1});
  rm::Texture* texture = rm::Texture::Create(
      4, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x808080, 0x000000, 0xFF8000});
  texture->SetDecalTransparency(true);
  texture->SetDecalTransparentColor(0x808080);
  for (bool perspective : {false, true})
    AddCubes(
        root_, 16, texture, perspective,
        {rm::Quality::Gouraud, rm::Quality::Flat, rm::Quality::UnlitFlat, rm::Quality::Wireframe},
        perspective ? 2.4f : 0.0f);
  system_->Tick(1);
  EXPECT_EQ(ReferenceDifferences(), 0);
  EXPECT_GT(640 * 480 - target_.Count(0), 10000);  // the scene really covers the screen
  point->Release();
  lamp->Release();
  texture->Release();
}

// The renderer writes pixels of 16, 24 and 32 bits; a target of any other depth is refused.
TEST(RasterDeathTest, PixelsOfAnUnknownDepthBreakTheContract) {
  uint8_t memory[16] = {};
  uint16_t depth[16] = {};
  const rm::RasterTarget target{{memory, 4, 4, 4, {8, 0xE0, 0x1C, 0x03}}, depth, 4, 0, 0, 4, 4};
  rm::RasterVertex a, b, c;
  b.x = 3, c.y = 3;
  EXPECT_CONTRACT_BROKEN(rm::DrawLine(target, a, b));
  EXPECT_CONTRACT_BROKEN(rm::FillTriangle(target, a, b, c, {}));
}

TEST(XFile, EmissiveLightAddsToTheLitColour) {
  rm::MeshGeometry g;
  const char text[] =
      "xof 0302txt 0032\nMesh m { 3; 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;; 1; 3;0,1,2;;\n"
      " MeshMaterialList { 1; 1; 0;; Material { 0.5;0.25;0.0;1.0;; 5.0; 0.0;0.0;0.0;; "
      "0.0;0.0;0.75;; } } }\n";
  ASSERT_TRUE(rm::ParseXFile(text, sizeof text - 1, g));
  ASSERT_EQ(g.faces.size(), 1u);
  EXPECT_EQ(g.faces[0].color, (rm::Color{0.5f, 0.25f, 0}));
  EXPECT_EQ(g.faces[0].emissive, (rm::Color{0, 0, 0.75f}));
}

// A square of two triangles sharing a diagonal, the first red, the second green.
constexpr char kTwoColourSquare[] =
    "xof 0302txt 0032\nMesh m { 4; -1.0;-1.0;0.0;, -1.0;1.0;0.0;, 1.0;1.0;0.0;, 1.0;-1.0;0.0;;\n"
    " 2; 3;0,1,2;, 3;0,2,3;;\n"
    " MeshMaterialList { 2; 2; 0, 1;;\n"
    "  Material { 1.0;0.0;0.0;1.0;; 5.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }\n"
    "  Material { 0.0;1.0;0.0;1.0;; 5.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; } } }\n";

TEST(MeshColors, OneFaceColorHoldsOnlyWhenEveryColourAndOwnLightAgree) {
  rm::MeshGeometry g;
  ASSERT_TRUE(rm::ParseXFile(kTwoColourSquare, sizeof kTwoColourSquare - 1, g));
  ASSERT_EQ(g.faces.size(), 2u);
  EXPECT_FALSE(rm::OneFaceColor(g));  // red and green
  g.faces[1].color = g.faces[0].color;
  EXPECT_TRUE(rm::OneFaceColor(g));
  g.faces[1].emissive = {0, 0, 0.5f};
  EXPECT_FALSE(rm::OneFaceColor(g));  // same colour, another own light
  g.faces.resize(1);
  EXPECT_TRUE(rm::OneFaceColor(g));
  g.faces.clear();
  EXPECT_TRUE(rm::OneFaceColor(g));
}

// Gouraud corners shared by faces of different colours take each face's own colour.
TEST_F(SceneFixture, FacesSharingCornersKeepTheirOwnColours) {
  ScratchFile file(kTwoColourSquare);
  rm::MeshBuilder* builder = rm::MeshBuilder::Create();
  ASSERT_TRUE(builder->Load(file.Path()));
  rm::Mesh* mesh = builder->CreateMesh();
  rm::Frame* frame = rm::Frame::Create(root_);
  frame->AddVisual(mesh);
  frame->SetPosition(root_, {0, 0, 5});
  system_->Tick(1);
  EXPECT_EQ(target_.At(300, 200), kRed);    // upper left, in the first face
  EXPECT_EQ(target_.At(340, 280), kGreen);  // lower right, in the second
  EXPECT_EQ(ReferenceDifferences(), 0);
  root_->DeleteChild(frame);
  for (rm::Object* o : std::initializer_list<rm::Object*>{frame, mesh, builder}) o->Release();
}

TEST(XFile, EveryTruncationIsRefusedCleanly) {
  for (const char* name : {"cube.x", "cube_binary.x"}) {
    FILE* f = fopen(DataFile(name).c_str(), "rb");
    ASSERT_TRUE(f);
    std::vector<char> bytes(4096);
    bytes.resize(fread(bytes.data(), 1, bytes.size(), f));
    fclose(f);
    rm::MeshGeometry full;
    ASSERT_TRUE(rm::ParseXFile(bytes.data(), bytes.size(), full)) << name;
    for (size_t size = 0; size + 1 < bytes.size(); size += 7) {
      rm::MeshGeometry g;
      if (rm::ParseXFile(bytes.data(), size, g)) {  // a cut between items may still read
        for (int index : g.indices) ASSERT_LT(size_t(index), g.positions.size());
      }
    }
  }
}

TEST(XFile, MissingNormalsAreAveragedOverTheFacesAtEachCorner) {
  rm::MeshGeometry g;
  ASSERT_TRUE(rm::LoadXFile(DataFile("cube.x"), g));
  ASSERT_EQ(g.normals.size(), g.positions.size());
  for (size_t i = 0; i < g.positions.size(); ++i) {
    rm::Vector expected = rm::Normalize(g.positions[i]);  // corners of a cube about the origin
    EXPECT_NEAR(rm::Dot(g.normals[i], expected), 1.0f, 1e-5f) << i;
  }
}

}  // namespace
