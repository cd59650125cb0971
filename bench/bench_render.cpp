// The renderer against Mesa's llvmpipe (through OSMesa, one thread) in the
// same run, on the synthetic scenes of bench/synthetic_scene.h: the peak
// scene of 142 lit models, four full-screen textured layers, and the peak
// scene at sixteen times the triangles. Beside them, one Direct3D::Render of
// the game's busiest scene at 640 x 480: a wireframe ship, 10 shots, 20
// textured enemies, the boss, 10 textured bullets and 100 stars under the
// ambient light and light 1, with meshes of the game's shapes and sizes (848
// triangles in all, about half of them facing the camera), and the floor that
// any renderer pays every frame: clearing the 16-bit picture and depth buffer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "llvmpipe_peer.h"
#include "platform/backend.h"
#include "platform/files/paths.h"
#include "platform/os/system.h"
#include "platform/rm/device.h"
#include "platform/rm/frame.h"
#include "platform/rm/light.h"
#include "platform/rm/mesh.h"
#include "platform/rm/system.h"
#include "platform/rm/viewport.h"
#include "ratio_reporter.h"
#include "scene/direct3d.h"
#include "synthetic_scene.h"

namespace {

struct Shape {
  std::vector<float> xyz;  // positions
  std::vector<std::vector<int>> faces;
};

// A double pyramid of n sides around the y axis, radius r, apexes at +-h:
// the enemies, the bullets and (lying along z) the shots.
Shape DoublePyramid(int n, float r, float h) {
  Shape s;
  s.xyz = {0, h, 0, 0, -h, 0};
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * i / n;
    s.xyz.insert(s.xyz.end(), {r * std::sin(a), 0, r * std::cos(a)});
  }
  for (int i = 0; i < n; ++i) {
    int p = 2 + i, q = 2 + (i + 1) % n;
    s.faces.push_back({0, p, q});
    s.faces.push_back({1, q, p});
  }
  return s;
}

// A tetrahedron whose corners make a diamond 0.24 across seen along z: a star.
Shape Star() {
  Shape s;
  s.xyz = {-0.12f, 0, 0.03f, 0.12f, 0, 0.03f, 0, 0.12f, -0.03f, 0, -0.12f, -0.03f};
  s.faces = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  return s;
}

// A fighter of about 0.4 across: fuselage, two swept wings and fins, 36 triangles.
Shape Fighter() {
  Shape s = DoublePyramid(8, 0.06f, 0.2f);  // the fuselage, 16 triangles
  for (size_t i = 0; i < s.xyz.size(); i += 3) std::swap(s.xyz[i + 1], s.xyz[i + 2]);  // along z
  for (float side : {-1.0f, 1.0f}) {
    int base = int(s.xyz.size() / 3);
    s.xyz.insert(s.xyz.end(), {side * 0.04f, 0, 0.08f, side * 0.2f, -0.045f, -0.1f, side * 0.2f,
                               -0.045f, -0.16f, side * 0.055f, 0, -0.15f, side * 0.048f, 0.024f,
                               -0.05f, side * 0.085f, 0.12f, -0.18f});
    for (std::vector<int> f : {std::vector<int>{0, 4, 1},
                               {4, 2, 1},
                               {4, 3, 2},
                               {0, 1, 2},
                               {0, 2, 3},
                               {4, 5, 3},
                               {3, 5, 4},
                               {0, 3, 4},
                               {0, 5, 4},
                               {1, 5, 0}}) {
      for (int& k : f) k += base;
      s.faces.push_back(f);
    }
  }
  return s;
}

std::string XFile(const Shape& s) {
  std::ostringstream out;
  out << "xof 0302txt 0032\nMesh shape {\n" << s.xyz.size() / 3 << ";\n";
  for (size_t i = 0; i < s.xyz.size(); i += 3)
    out << s.xyz[i] << ";" << s.xyz[i + 1] << ";" << s.xyz[i + 2] << ";"
        << (i + 3 < s.xyz.size() ? "," : ";") << "\n";
  out << s.faces.size() << ";\n";
  for (size_t f = 0; f < s.faces.size(); ++f) {
    out << s.faces[f].size() << ";";
    for (size_t k = 0; k < s.faces[f].size(); ++k)
      out << s.faces[f][k] << (k + 1 < s.faces[f].size() ? "," : ";");
    out << (f + 1 < s.faces.size() ? "," : ";") << "\n";
  }
  out << "}\n";
  return out.str();
}

// A 32 x 32 24-bit BMP of coloured stripes.
std::string Stripes() {
  const int w = 32, h = 32, size = w * h * 3;
  std::string bmp(54 + size, '\0');
  auto put32 = [&](int at, uint32_t v) { std::memcpy(&bmp[at], &v, 4); };
  bmp[0] = 'B', bmp[1] = 'M';
  put32(2, 54 + size), put32(10, 54), put32(14, 40), put32(18, w), put32(22, h);
  bmp[26] = 1, bmp[28] = 24;
  for (int i = 0; i < w * h; ++i) {
    int x = i % w;
    bmp[54 + 3 * i] = char(x * 8), bmp[55 + 3 * i] = char(255 - x * 8),
                 bmp[56 + 3 * i] = char((x / 4) * 32);
  }
  return bmp;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The scene, placed once: what a frame of play shows at its busiest.
struct PeakScene {
  PeakScene() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "skyfang_bench_render";
    std::filesystem::create_directories(folder);
    Write(folder / "ship.x", XFile(Fighter()));
    Write(folder / "shot.x", XFile(DoublePyramid(4, 0.025f, 0.1f)));
    Write(folder / "enemy.x", XFile(DoublePyramid(6, 0.2f, 0.2f)));
    Write(folder / "bomb.x", XFile(DoublePyramid(4, 0.05f, 0.05f)));
    Write(folder / "star.x", XFile(Star()));
    Write(folder / "enemy.bmp", Stripes());

    platform::SelectBackend(platform::Backend::Headless);
    platform::SetProgramFolder(folder.string());
    AppInstance = os::ProgramInstance();
    FrameSeconds = 0.016666668f;
    InitApplication();  // the screen set-up with the 3D layer, camera 1, the ambient light and
                        // light 1

    TextureNo texture = Direct3D::LoadTexture("enemy.bmp");
    Direct3D::SetWireframe();
    ModelNo ship = Direct3D::LoadObject("ship.x", 0, nullptr);
    Direct3D::SetPosition(ship, 0, 0.3f, -2);
    Direct3D::RotateZ(ship, 20);
    ModelNo shots[10], enemies[20], bullets[10], stars[100];
    Direct3D::LoadObject("shot.x", 10, shots);
    Direct3D::SetTexture(texture, 1, 1, 1, 1);
    Direct3D::LoadObject("enemy.x", 20, enemies);
    Direct3D::SetTexture(texture, 1, 1, 1, 1);
    Direct3D::SetScale(3.0f);
    ModelNo boss = Direct3D::LoadObject("enemy.x", 0, nullptr);
    Direct3D::SetTexture(texture, 1, 1, 1, 1);
    Direct3D::LoadObject("bomb.x", 10, bullets);
    Direct3D::LoadObject("star.x", 100, stars);
    for (int i = 0; i < 10; ++i) {
      Direct3D::SetPosition(shots[i], 0.1f * (i % 3) - 0.1f, 0.3f, -3.0f - i);
      Direct3D::RotateX(shots[i], 90);
      Direct3D::SetPosition(bullets[i], 1.5f - 0.3f * i, 0.5f - 0.1f * i, -4.0f - i);
      Direct3D::RotateX(bullets[i], 30.0f * i);
    }
    for (int i = 0; i < 20; ++i) {
      Direct3D::SetPosition(enemies[i], -2.0f + 0.2f * i, -1.0f + 0.1f * (i % 7), -5.0f - 0.7f * i);
      Direct3D::RotateZ(enemies[i], 18.0f * i);
    }
    Direct3D::SetPosition(boss, 0, -0.5f, -12);
    for (int i = 0; i < 100; ++i)
      Direct3D::SetPosition(stars[i], float(i * 37 % 41 - 20), float(i * 53 % 41 - 20),
                            float(-30 - i * 13 % 40));
  }
};

PeakScene& Scene() {
  static PeakScene scene;
  return scene;
}

void Render(benchmark::State& state) {
  Scene();
  Direct3D::GetPolygons();  // counting from here
  for (auto _ : state) Direct3D::Render();
  uint32_t drawn = Direct3D::GetPolygons();
  state.counters["triangles/frame"] = double(drawn) / double(state.iterations());
  state.counters["triangles/s"] = benchmark::Counter(double(drawn), benchmark::Counter::kIsRate);
}

// What every frame costs at least: filling the 640 x 480 picture and its depth buffer.
void ClearFloor(benchmark::State& state) {
  std::vector<uint16_t> pixels(640 * 480), depth(640 * 480);
  for (auto _ : state) {
    std::fill(pixels.begin(), pixels.end(), uint16_t(0));
    std::fill(depth.begin(), depth.end(), uint16_t(0xFFFF));
    benchmark::DoNotOptimize(pixels.data());
    benchmark::DoNotOptimize(depth.data());
    benchmark::ClobberMemory();
  }
}

// 5-6-5 pixels in memory that keep what the renderer says they hold, as the 3D surface does.
class MemoryTarget : public rm::RenderTarget {
 public:
  MemoryTarget() : pixels_(size_t(bench_scene::kWidth) * bench_scene::kHeight) {
    content_.drawn = platform::DrawnRegion({0, 0, bench_scene::kWidth, bench_scene::kHeight});
  }
  bool Lock(platform::PixelBuffer& out, platform::SurfaceContent& content) override {
    out = {reinterpret_cast<uint8_t*>(pixels_.data()), bench_scene::kWidth * 2, bench_scene::kWidth,
           bench_scene::kHeight, platform::kFormat565};
    content = content_;
    return true;
  }
  void Unlock(const platform::SurfaceContent& content) override { content_ = content; }
  const std::vector<uint16_t>& Pixels() const { return pixels_; }

 private:
  std::vector<uint16_t> pixels_;
  platform::SurfaceContent content_;
};

// A mesh of the scene, scaled, as an X file with its normals and texture coordinates.
std::string XFile(const bench_scene::MeshData& m, float size) {
  std::ostringstream out;
  const size_t n = m.positions.size() / 3, t = m.triangles.size() / 3;
  out << "xof 0302txt 0032\nMesh shape {\n" << n << ";\n";
  for (size_t i = 0; i < n; ++i)
    out << m.positions[3 * i] * size << ";" << m.positions[3 * i + 1] * size << ";"
        << m.positions[3 * i + 2] * size << ";" << (i + 1 < n ? "," : ";") << "\n";
  auto faces = [&] {
    out << t << ";\n";
    for (size_t f = 0; f < t; ++f)
      out << "3;" << m.triangles[3 * f] << "," << m.triangles[3 * f + 1] << ","
          << m.triangles[3 * f + 2] << ";" << (f + 1 < t ? "," : ";") << "\n";
  };
  faces();
  out << "MeshNormals {\n" << n << ";\n";
  for (size_t i = 0; i < n; ++i)
    out << m.normals[3 * i] << ";" << m.normals[3 * i + 1] << ";" << m.normals[3 * i + 2] << ";"
        << (i + 1 < n ? "," : ";") << "\n";
  faces();
  out << "}\nMeshTextureCoords {\n" << n << ";\n";
  for (size_t i = 0; i < n; ++i)
    out << m.coords[2 * i] << ";" << m.coords[2 * i + 1] << ";" << (i + 1 < n ? "," : ";") << "\n";
  out << "}\n}\n";
  return out.str();
}

// A synthetic scene in our scene graph: a camera at the origin, the ambient
// light and the directional one (a parallel point light far away against its
// direction), a mesh per model.
class OurScene {
 public:
  explicit OurScene(const bench_scene::Scene& scene) {
    system_ = rm::System::Create();
    device_ = system_->CreateDevice(1, &target_);
    root_ = rm::Frame::Create(nullptr);
    camera_ = rm::Frame::Create(root_);
    viewport_ =
        rm::Viewport::Create(device_, camera_, 0, 0, bench_scene::kWidth, bench_scene::kHeight);
    viewport_->SetFront(bench_scene::kFront);
    viewport_->SetBack(bench_scene::kBack);
    const float a = bench_scene::kAmbient, l = bench_scene::kLightColor;
    AddLight(rm::LightKind::Ambient, {a, a, a}, {});
    const float* d = bench_scene::kLightDirection;
    AddLight(rm::LightKind::ParallelPoint, {l, l, l}, {-1000 * d[0], -1000 * d[1], -1000 * d[2]});
    texture_ = rm::Texture::Create(64, 64, bench_scene::Texture());
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "skyfang_bench_synthetic.x";
    for (const bench_scene::Model& m : scene.models) {
      Write(file, XFile(scene.meshes[size_t(m.mesh)], m.size));
      rm::MeshBuilder* builder = rm::MeshBuilder::Create();
      builder->Load(file.string());
      builder->SetColor({m.color[0], m.color[1], m.color[2]});
      if (m.textured) builder->SetTexture(texture_);
      builder->SetPerspective(true);
      rm::Mesh* mesh = builder->CreateMesh();
      rm::Frame* frame = rm::Frame::Create(root_);
      frame->AddVisual(mesh);
      frame->SetPosition(root_, {m.position[0], m.position[1], m.position[2]});
      frame->AddRotation(rm::Combine::Before, {m.axis[0], m.axis[1], m.axis[2]}, m.angle);
      for (rm::Object* o : std::initializer_list<rm::Object*>{frame, mesh, builder}) o->Release();
    }
  }
  ~OurScene() {
    for (rm::Object* o :
         std::initializer_list<rm::Object*>{viewport_, camera_, root_, device_, system_, texture_})
      o->Release();
  }
  void Draw() { system_->Tick(1); }
  uint32_t Triangles() const { return device_->TrianglesDrawn(); }
  const std::vector<uint16_t>& Pixels() const { return target_.Pixels(); }

 private:
  void AddLight(rm::LightKind kind, rm::Color color, rm::Vector position) {
    rm::Frame* frame = rm::Frame::Create(root_);
    rm::Light* light = rm::Light::Create(kind, color);
    frame->AddLight(light);
    frame->SetPosition(root_, position);
    light->Release();
    frame->Release();
  }
  MemoryTarget target_;
  rm::System* system_;
  rm::Device* device_;
  rm::Frame *root_, *camera_;
  rm::Viewport* viewport_;
  rm::Texture* texture_;
};

enum SyntheticScene { kPeak, kLayers, kDense };

bench_scene::Scene Synthetic(int which) {
  if (which == kLayers) return bench_scene::LayerScene();
  if (which == kDense) return bench_scene::DenseScene();
  return bench_scene::PeakScene();
}

int Covered(const std::vector<uint16_t>& pixels) {
  return int(pixels.size()) - int(std::count(pixels.begin(), pixels.end(), uint16_t(0)));
}

void Ours(benchmark::State& state) {
  const bench_scene::Scene scene = Synthetic(int(state.range(0)));
  OurScene ours(scene);
  ours.Draw();
  const uint32_t before = ours.Triangles();
  for (auto _ : state) ours.Draw();
  state.counters["triangles/frame"] =
      double(ours.Triangles() - before) / double(state.iterations());
  state.counters["covered"] = Covered(ours.Pixels());
}

LlvmpipePeer& Peer() {
  static LlvmpipePeer peer;
  return peer;
}

void Llvmpipe(benchmark::State& state) {
  if (!Peer().Ready()) {
    state.SkipWithError("OSMesa gives no context");
    return;
  }
  Peer().Load(Synthetic(int(state.range(0))));
  for (auto _ : state) Peer().Draw();
  state.SetLabel(Peer().Renderer());
}

// Both renderers on each synthetic scene.
void SyntheticScenes(benchmark::internal::Benchmark* b) {
  b->Arg(kPeak)->Arg(kLayers)->Arg(kDense)->Unit(benchmark::kMicrosecond);
  b->Repetitions(5)->ReportAggregatesOnly(true);
}

BENCHMARK(Ours)->Apply(SyntheticScenes);
BENCHMARK(Llvmpipe)->Apply(SyntheticScenes);
BENCHMARK(Render)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(ClearFloor)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* names[] = {"peak scene", "full-screen textured layers", "16x the triangles"};
  for (int scene : {kPeak, kLayers, kDense}) {
    const double ours = reporter.Time("Ours/" + std::to_string(scene));
    const double peer = reporter.Time("Llvmpipe/" + std::to_string(scene));
    if (ours > 0 && peer > 0)
      std::printf("%s: llvmpipe / ours = %.2fx\n", names[scene], peer / ours);
  }
  benchmark::Shutdown();
  return 0;
}
