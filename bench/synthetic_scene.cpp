#include "synthetic_scene.h"

#include <cmath>

namespace bench_scene {

namespace {

constexpr float kPi = 3.14159265f;

void Vertex(MeshData& m, float x, float y, float z, float nx, float ny, float nz, float u,
            float v) {
  m.positions.insert(m.positions.end(), {x, y, z});
  m.normals.insert(m.normals.end(), {nx, ny, nz});
  m.coords.insert(m.coords.end(), {u, v});
}

// A unit sphere of `segments` around and `rings` from pole to pole:
// 2 * segments * (rings - 1) triangles.
MeshData Sphere(int segments, int rings) {
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    const float a = kPi * float(r) / float(rings);
    for (int s = 0; s <= segments; ++s) {
      const float b = 2 * kPi * float(s) / float(segments);
      const float x = std::sin(a) * std::cos(b), y = std::cos(a), z = std::sin(a) * std::sin(b);
      Vertex(m, 0.5f * x, 0.5f * y, 0.5f * z, x, y, z, float(s) / float(segments),
             float(r) / float(rings));
    }
  }
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const int a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      if (r > 0) m.triangles.insert(m.triangles.end(), {a, b, c});
      if (r < rings - 1) m.triangles.insert(m.triangles.end(), {b, d, c});
    }
  return m;
}

// A unit cube with every face divided into n x n squares: 12 n^2 triangles.
MeshData Cube(int n) {
  MeshData m;
  const float axes[6][3][3] = {
      // normal, then the two directions across the face
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  for (const auto& f : axes) {
    const int first = int(m.positions.size() / 3);
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        const float s = float(i) / float(n) - 0.5f, t = float(j) / float(n) - 0.5f;
        float p[3];
        for (int k = 0; k < 3; ++k) p[k] = 0.5f * f[0][k] + s * f[1][k] + t * f[2][k];
        Vertex(m, p[0], p[1], p[2], f[0][0], f[0][1], f[0][2], s + 0.5f, 0.5f - t);
      }
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const int a = first + j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
        m.triangles.insert(m.triangles.end(), {a, c, b, b, c, d});
      }
  }
  return m;
}

// Five spheres and a cube; `fine` divides each four times as finely both ways.
std::vector<MeshData> Meshes(int fine) {
  const int spheres[5][2] = {{4, 3}, {6, 3}, {8, 3}, {8, 4}, {8, 5}};  // 16, 24, 32, 48, 64
  std::vector<MeshData> meshes;
  for (const auto& s : spheres) meshes.push_back(Sphere(s[0] * fine, (s[1] - 1) * fine + 1));
  meshes.push_back(Cube(2 * fine));  // 48
  return meshes;
}

// A fixed scatter of models over the corridor in front of the camera.
Scene Scatter(int fine) {
  Scene scene;
  scene.meshes = Meshes(fine);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1 << 24);
  };
  for (int i = 0; i < 142; ++i) {
    Model m;
    m.mesh = i % 3 == 2 ? 5 : i % 5;
    const float z = 4.0f + 10.0f * next();
    m.position[0] = (next() - 0.5f) * 1.2f * z;
    m.position[1] = (next() - 0.5f) * 0.9f * z;
    m.position[2] = z;
    m.axis[0] = next() - 0.5f, m.axis[1] = next() - 0.5f, m.axis[2] = 0.5f;
    m.angle = 6.0f * next();
    m.color[0] = 0.3f + 0.7f * next(), m.color[1] = 0.3f + 0.7f * next();
    m.color[2] = 0.3f + 0.7f * next();
    m.textured = i % 5 == 0;
    m.size = 0.35f + 0.4f * next();
    scene.models.push_back(m);
  }
  return scene;
}

}  // namespace

int Scene::TriangleCount() const {
  int n = 0;
  for (const Model& m : models) n += meshes[size_t(m.mesh)].TriangleCount();
  return n;
}

Scene PeakScene() { return Scatter(1); }
Scene DenseScene() { return Scatter(4); }

Scene LayerScene() {
  Scene scene;
  MeshData square;
  // Wide enough at the farthest layer to cover the screen; the texture repeats.
  const float w = 6.0f, h = 4.5f, repeat = 8.0f;
  Vertex(square, -w, -h, 0, 0, 0, -1, 0, repeat);
  Vertex(square, -w, h, 0, 0, 0, -1, 0, 0);
  Vertex(square, w, h, 0, 0, 0, -1, repeat, 0);
  Vertex(square, w, -h, 0, 0, 0, -1, repeat, repeat);
  square.triangles = {0, 1, 2, 0, 2, 3};
  scene.meshes.push_back(square);
  for (int layer = 0; layer < 4; ++layer) {  // the farthest first, so every layer is drawn
    Model m;
    m.position[2] = 5.0f - float(layer);
    m.textured = true;
    m.color[0] = m.color[1] = m.color[2] = 1.0f;
    scene.models.push_back(m);
  }
  return scene;
}

std::vector<uint32_t> Texture() {
  std::vector<uint32_t> texels(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      texels[size_t(y) * 64 + x] = ((x / 8 + y / 8) % 2 ? 0xE0C040u : 0x3060A0u) ^ uint32_t(x * 3);
  return texels;
}

}  // namespace bench_scene
