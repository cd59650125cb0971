// The readers of MeshMaterialList, Material and TextureFilename.
#include "platform/rm/xfile/reader.h"

namespace rm::xfile {
namespace {

bool ReadTextureName(Walker& walker, std::string& name) {
  return walker.tokens.String(name) && walker.Children(nullptr, nullptr);
}

}  // namespace

// "faceColor (RGBA); power; specularColor; emissiveColor;" and an optional TextureFilename.
bool ReadMaterial(Walker& walker, Material& material) {
  Tokens& tokens = walker.tokens;
  float alpha, power;
  Color specular;
  Color& d = material.diffuse;
  Color& e = material.emissive;
  if (!tokens.Float(d.red) || !tokens.Float(d.green) || !tokens.Float(d.blue) ||
      !tokens.Float(alpha) || !tokens.Float(power) || !tokens.Float(specular.red) ||
      !tokens.Float(specular.green) || !tokens.Float(specular.blue) || !tokens.Float(e.red) ||
      !tokens.Float(e.green) || !tokens.Float(e.blue))
    return false;
  return walker.Children(
      [&](const std::string& type, const std::string&) {
        if (type == "TextureFilename" || type == "TextureFileName")
          return ReadTextureName(walker, material.texture);
        return walker.Skip();
      },
      nullptr);
}

// "nMaterials; nFaceIndexes; faceIndexes;" then the materials, inline or named
// by reference. Faces beyond the indices given take the last one.
bool ReadMaterialList(Walker& walker, MeshData& mesh) {
  Tokens& tokens = walker.tokens;
  uint32_t materials, count;
  if (!tokens.Integer(materials) || !tokens.Count(count, 1, "face material")) return false;
  mesh.face_materials.clear();
  mesh.face_materials.reserve(std::min<size_t>(count, mesh.corner_counts.size()));
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t index;
    if (!tokens.Integer(index)) return false;
    if (index >= materials) return tokens.Fail("a face material past the materials");
    if (i < mesh.corner_counts.size()) mesh.face_materials.push_back(index);
  }
  const uint32_t last = mesh.face_materials.empty() ? 0 : mesh.face_materials.back();
  mesh.face_materials.resize(mesh.corner_counts.size(), last);
  mesh.materials.clear();
  return walker.Children(
      [&](const std::string& type, const std::string&) {
        if (type != "Material") return walker.Skip();
        Material material;
        if (!ReadMaterial(walker, material)) return false;
        mesh.materials.push_back(walker.AddMaterial(std::move(material)));
        return true;
      },
      [&](const std::string& name) {
        mesh.materials.push_back(walker.NamedMaterial(name));
        return true;
      });
}

}  // namespace rm::xfile
