#include "xfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace datagen {
namespace {

Vec3 Minus(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Normalised(Vec3 v) {
  const float length = std::sqrt(Dot(v, v));
  return {v.x / length, v.y / length, v.z / length};
}

std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", double(v));
  return text;
}

std::string Triple(Vec3 v) { return Number(v.x) + ";" + Number(v.y) + ";" + Number(v.z) + ";"; }

const char* Separator(size_t i, size_t count) { return i + 1 < count ? ",\n" : ";\n"; }

}  // namespace

void Mesh::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
  // Clockwise seen from the front, in left-handed axes, is where (b - a) x (c - a) points.
  Vec3 normal = Cross(Minus(b, a), Minus(c, a));
  const Vec3 centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
  if (Dot(normal, Minus(centre, inside)) < 0) {
    std::swap(b, c);
    normal = Vec3{-normal.x, -normal.y, -normal.z};
  }
  normal = Normalised(normal);
  const size_t first = corners_.size();
  corners_.push_back({a, normal});
  corners_.push_back({b, normal});
  corners_.push_back({c, normal});
  faces_.push_back({first, first + 1, first + 2});
}

void Mesh::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
  AddTriangle(a, b, c, inside);
  AddTriangle(a, c, d, inside);
}

void Mesh::AddTwoSided(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 normal = Cross(Minus(b, a), Minus(c, a));
  const Vec3 centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
  AddTriangle(a, b, c, Minus(centre, normal));
  AddTriangle(a, b, c, Vec3{centre.x + normal.x, centre.y + normal.y, centre.z + normal.z});
}

std::vector<Vec3> Mesh::TextureCoords() const {
  float bottom = corners_.front().position.y, top = bottom;
  for (const Corner& c : corners_) {
    bottom = std::min(bottom, c.position.y);
    top = std::max(top, c.position.y);
  }
  constexpr float kTwoPi = 6.28318531f;
  // The same cylinder mapping the game applies to its textured models: u once round the
  // vertical axis, v from the bottom up. A face that straddles the seam keeps its u together.
  // Every face has corners of its own, stored in face order.
  std::vector<Vec3> coords;
  for (const auto& face : faces_) {
    float u[3];
    for (int k = 0; k < 3; ++k) {
      const Vec3 p = corners_[face[size_t(k)]].position;
      u[k] = std::atan2(p.x, -p.z) / kTwoPi + 0.5f;
    }
    for (int k = 1; k < 3; ++k) {
      if (u[k] - u[0] > 0.5f) u[k] -= 1;
      if (u[0] - u[k] > 0.5f) u[k] += 1;
    }
    for (int k = 0; k < 3; ++k) {
      const Vec3 p = corners_[face[size_t(k)]].position;
      coords.push_back({u[k], top > bottom ? (top - p.y) / (top - bottom) : 0.5f, 0});
    }
  }
  return coords;
}

std::string Mesh::ToXFile(const std::string& name) const {
  std::string out = "xof 0303txt 0032\n\n";
  out += "Header {\n 1;\n 0;\n 1;\n}\n\n";
  out += "Mesh " + name + " {\n " + std::to_string(corners_.size()) + ";\n";
  for (size_t i = 0; i < corners_.size(); ++i)
    out += " " + Triple(corners_[i].position) + Separator(i, corners_.size());
  out += " " + std::to_string(faces_.size()) + ";\n";
  std::string face_list;
  for (size_t i = 0; i < faces_.size(); ++i) {
    const auto& f = faces_[i];
    face_list += " 3;" + std::to_string(f[0]) + "," + std::to_string(f[1]) + "," +
                 std::to_string(f[2]) + ";" + Separator(i, faces_.size());
  }
  out += face_list;

  out += "\n MeshNormals {\n " + std::to_string(corners_.size()) + ";\n";
  for (size_t i = 0; i < corners_.size(); ++i)
    out += " " + Triple(corners_[i].normal) + Separator(i, corners_.size());
  out += " " + std::to_string(faces_.size()) + ";\n" + face_list + " }\n";

  const std::vector<Vec3> coords = TextureCoords();
  out += "\n MeshTextureCoords {\n " + std::to_string(corners_.size()) + ";\n";
  for (size_t i = 0; i < coords.size(); ++i)
    out +=
        " " + Number(coords[i].x) + ";" + Number(coords[i].y) + ";" + Separator(i, corners_.size());
  out += " }\n";

  out += "\n MeshMaterialList {\n 1;\n " + std::to_string(faces_.size()) + ";\n";
  for (size_t i = 0; i < faces_.size(); ++i) out += " 0" + std::string(Separator(i, faces_.size()));
  out += "  Material {\n   " + Number(material.red) + ";" + Number(material.green) + ";" +
         Number(material.blue) + ";" + Number(material.alpha) + ";;\n   " + Number(material.power) +
         ";\n   " + Triple(material.specular) + ";\n   " + Triple(material.emissive) +
         ";\n  }\n }\n}\n";
  return out;
}

}  // namespace datagen
