// Meshes written as DirectX files in text or binary form: positions, normals, texture coordinates
// and one material, in the left-handed axes of the 3D layer (x right, y up, z away from the
// viewer).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct Vec3 {
  float x, y, z;
};

struct Material {
  float red = 1, green = 1, blue = 1, alpha = 1;  // diffuse colour
  float power = 5;                                // specular exponent
  Vec3 specular{0.3f, 0.3f, 0.3f};
  Vec3 emissive{0, 0, 0};
};

class Mesh {
 public:
  // Adds a flat-shaded triangle facing away from `inside` (clockwise as seen from outside).
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside);
  // Adds a quad a-b-c-d (in order round its edge) as two triangles facing away from `inside`.
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside);
  // Adds both faces of a triangle, so that it shows from either side.
  void AddTwoSided(Vec3 a, Vec3 b, Vec3 c);

  Material material;

  // The whole file; texture coordinates wrap round the vertical axis, bottom to top.
  std::string ToXFile(const std::string& name) const;
  // The same objects in the binary encoding, with 4- or 8-byte floats.
  std::vector<uint8_t> ToBinaryXFile(const std::string& name, int float_bytes) const;

 private:
  struct Corner {
    Vec3 position, normal;
  };
  std::vector<Vec3> TextureCoords() const;  // u, v (z unused) per corner, in face order

  std::vector<Corner> corners_;
  std::vector<std::array<size_t, 3>> faces_;
};

}  // namespace datagen
