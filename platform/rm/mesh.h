// Meshes: polygons with per-vertex positions, normals and texture coordinates,
// a colour per face and a material shared by all faces. A mesh builder is loaded from an X file and
// adjusted (scale, colour, texture, quality); CreateMesh makes the mesh that frames share as a
// visual.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rm/color.h"
#include "platform/rm/material.h"
#include "platform/rm/math.h"
#include "platform/rm/texture.h"
#include "platform/rm/view_bounds.h"
#include "platform/rm/visual.h"

namespace rm {

enum class Quality { Wireframe, Flat, UnlitFlat, Gouraud };

struct TexCoord {
  float u = 0, v = 0;
};

struct Face {
  int first = 0;  // first entry in MeshGeometry::indices
  int count = 0;  // vertices of the polygon, 3 or more, clockwise seen from the front
  Color color;
  Color emissive{0, 0, 0};  // light of its own, added to what the lights give
  int texture = -1;         // the file's texture name for it, in MeshGeometry::textures; -1 none
};

struct MeshGeometry {
  std::vector<Vector> positions;
  std::vector<Vector> normals;   // one per position, unit length
  std::vector<TexCoord> coords;  // one per position
  std::vector<int> indices;      // the polygons' vertex numbers, face after face
  std::vector<Face> faces;
  std::vector<Color> colors;          // one per position when the file gives vertex colours
  std::vector<std::string> textures;  // texture file names the file's materials give
};

struct Box {
  Vector min, max;
};

// What a mesh builder prepares and a mesh draws.
struct MeshContent {
  MeshGeometry geometry;
  Quality quality = Quality::Gouraud;
  Ref<Texture> texture;
  Ref<Material> material;  // the highlights and own light of every face; none: no highlights
  bool perspective = false;
};

Box BoundingBox(const MeshGeometry& geometry);    // all zero for an empty geometry
bool OneFaceColor(const MeshGeometry& geometry);  // every face has the same colour and own light

class Mesh : public Visual {
 public:
  Kind VisualKind() const override { return Kind::Mesh; }
  const MeshContent& Content() const { return content_; }
  MeshGeometry& Geometry() { return content_.geometry; }  // wraps write the texture coordinates
  Box GetBox() const { return BoundingBox(content_.geometry); }
  const Sphere& Bounds() const { return bounds_; }  // the positions are fixed once the mesh exists
  // Every face has the same colour and own light (fixed, as the faces are), so
  // a vertex is lit alike in each face that uses it.
  bool OneFaceColor() const { return one_face_color_; }

 private:
  friend class MeshBuilder;
  explicit Mesh(MeshContent content)
      : content_(std::move(content)),
        bounds_(BoundingSphere(content_.geometry)),
        one_face_color_(rm::OneFaceColor(content_.geometry)) {}
  MeshContent content_;
  Sphere bounds_;
  bool one_face_color_;
};

class MeshBuilder : public Object {
 public:
  static MeshBuilder* Create() {
    return new MeshBuilder;
  }  // empty builder, one reference for the caller
  // Reads an X file (engine file name); false leaves the builder as it was, with LoadError set.
  bool Load(std::string_view name);
  const std::string& LoadError() const { return load_error_; }  // why the last Load failed
  void Scale(float sx, float sy, float sz);  // scales every position about the origin
  void SetColor(Color color);                // every face takes this colour
  void SetTexture(Texture* texture);         // the texture of every face; null removes it
  void SetMaterial(Material* material);      // the material of every face; null removes it
  void SetPerspective(bool on) { content_.perspective = on; }  // perspective-correct texturing
  void SetQuality(Quality quality) { content_.quality = quality; }
  Box GetBox() const { return BoundingBox(content_.geometry); }
  Mesh* CreateMesh() const { return new Mesh(content_); }  // a mesh of the builder's present state
  const MeshContent& Content() const { return content_; }

 private:
  MeshBuilder() = default;
  MeshContent content_;
  std::string load_error_;
};

}  // namespace rm
