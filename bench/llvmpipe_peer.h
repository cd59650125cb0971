// The peer renderer: Mesa's llvmpipe through OSMesa on one thread, drawing a
// synthetic scene into a 640 x 480 5-6-5 buffer with a 16-bit depth buffer
// the fixed-function way: per-vertex lighting, Gouraud shading, nearest
// texels modulated by the colour, back faces culled.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "synthetic_scene.h"

class LlvmpipePeer {
 public:
  // Sets LP_NUM_THREADS=1 before Mesa reads it, so llvmpipe rasterises on
  // the calling thread only.
  LlvmpipePeer();
  ~LlvmpipePeer();
  bool Ready() const { return context_ != nullptr; }
  std::string Renderer() const;                // what GL says it is
  void Load(const bench_scene::Scene& scene);  // the scene to draw from now on
  void Draw();                                 // clears, draws every model, waits for the end

 private:
  struct Mesh {
    std::vector<float> positions, normals, coords;  // in GL's axes: z toward the viewer
    std::vector<unsigned> indices;
  };
  void* context_ = nullptr;
  std::vector<uint16_t> pixels_;
  std::vector<Mesh> meshes_;
  std::vector<bench_scene::Model> models_;
  unsigned texture_ = 0;
};
