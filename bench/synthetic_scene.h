// The synthetic scenes that our renderer and its peer draw side by side: the
// same meshes, placements, texture and lights, described without either
// renderer's types.
//
// The peak scene is 142 models at 640 x 480: spheres of 16 to 64 triangles
// and cubes of 48, one in five textured with a 64 x 64 picture, z-buffered,
// under one ambient and one directional light. The dense scene is the same
// with every mesh sixteen times as finely divided; the layers are four
// textured squares filling the screen one behind the other.
#pragma once
#include <cstdint>
#include <vector>

namespace bench_scene {

struct MeshData {
  std::vector<float> positions;  // x, y, z per vertex, within the unit cube about the origin
  std::vector<float> normals;    // unit, per vertex
  std::vector<float> coords;     // u, v per vertex
  std::vector<int> triangles;    // three vertex numbers each, clockwise seen from outside
  int TriangleCount() const { return int(triangles.size() / 3); }
};

struct Model {
  int mesh = 0;                   // into Scene::meshes
  float size = 1;                 // the unit mesh scaled by this
  float position[3] = {0, 0, 0};  // camera at the origin looking along +z, y up
  float axis[3] = {0, 0, 1};      // turned about this axis ...
  float angle = 0;                // ... by this many radians
  float color[3] = {1, 1, 1};
  bool textured = false;
};

struct Scene {
  std::vector<MeshData> meshes;
  std::vector<Model> models;
  int TriangleCount() const;
};

constexpr int kWidth = 640, kHeight = 480;
constexpr float kField =
    0.5f;  // a viewport's own: at unit distance the view spans -0.5..0.5 up and down
constexpr float kFront = 1.0f, kBack = 100.0f;
constexpr float kAmbient = 0.35f;                          // grey ambient light
constexpr float kLightDirection[3] = {0.4f, -0.6f, 0.7f};  // the directional light, unit
constexpr float kLightColor = 0.75f;

Scene PeakScene();                // 142 models
Scene DenseScene();               // the same models at sixteen times the triangles
Scene LayerScene();               // four full-screen textured squares
std::vector<uint32_t> Texture();  // 64 x 64 texels, 0x00RRGGBB, top row first

}  // namespace bench_scene
