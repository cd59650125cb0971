// The binary encoding of the game's models: names, integer lists and float
// lists, as tokens of a 16-bit code and their payload.
#include <cstring>

#include "xfile.h"

namespace datagen {
namespace {

class Tokens {
 public:
  explicit Tokens(int float_bytes) : float_bytes_(float_bytes) {}

  void Name(const std::string& name) {
    Word(1);
    Dword(uint32_t(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
  }
  void Open(const std::string& type, const std::string& name = "") {
    Name(type);
    if (!name.empty()) Name(name);
    Word(10);
  }
  void Close() { Word(11); }
  void Integers(const std::vector<uint32_t>& values) {
    Word(6);
    Dword(uint32_t(values.size()));
    for (uint32_t v : values) Dword(v);
  }
  void Floats(const std::vector<float>& values) {
    Word(7);
    Dword(uint32_t(values.size()));
    for (float v : values) {
      if (float_bytes_ == 8) {
        const double wide = v;
        Append(&wide, 8);
      } else {
        Append(&v, 4);
      }
    }
  }

  std::vector<uint8_t> bytes;

 private:
  void Append(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
  void Word(uint16_t v) { Append(&v, 2); }
  void Dword(uint32_t v) { Append(&v, 4); }

  int float_bytes_;
};

}  // namespace

std::vector<uint8_t> Mesh::ToBinaryXFile(const std::string& name, int float_bytes) const {
  Tokens out(float_bytes);
  const std::string header = float_bytes == 8 ? "xof 0303bin 0064" : "xof 0303bin 0032";
  out.bytes.assign(header.begin(), header.end());
  out.Open("Header");
  out.Integers({1, 0, 1});
  out.Close();

  std::vector<float> positions, normals, coords;
  for (const Corner& c : corners_) {
    positions.insert(positions.end(), {c.position.x, c.position.y, c.position.z});
    normals.insert(normals.end(), {c.normal.x, c.normal.y, c.normal.z});
  }
  for (const Vec3& t : TextureCoords()) coords.insert(coords.end(), {t.x, t.y});
  std::vector<uint32_t> faces{uint32_t(faces_.size())};
  for (const auto& f : faces_)
    faces.insert(faces.end(), {3, uint32_t(f[0]), uint32_t(f[1]), uint32_t(f[2])});

  out.Open("Mesh", name);
  out.Integers({uint32_t(corners_.size())});
  out.Floats(positions);
  out.Integers(faces);
  out.Open("MeshNormals");
  out.Integers({uint32_t(corners_.size())});
  out.Floats(normals);
  out.Integers(faces);
  out.Close();
  out.Open("MeshTextureCoords");
  out.Integers({uint32_t(corners_.size())});
  out.Floats(coords);
  out.Close();
  out.Open("MeshMaterialList");
  std::vector<uint32_t> materials{1, uint32_t(faces_.size())};
  materials.resize(materials.size() + faces_.size(), 0);
  out.Integers(materials);
  out.Open("Material");
  out.Floats({material.red, material.green, material.blue, material.alpha, material.power,
              material.specular.x, material.specular.y, material.specular.z, material.emissive.x,
              material.emissive.y, material.emissive.z});
  out.Close();
  out.Close();
  out.Close();
  return out.bytes;
}

}  // namespace datagen
