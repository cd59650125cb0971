// Models from X files, alone or as groups of frames sharing one mesh, with the
// one-shot load options; textures; a model frame's own colour and texture.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/directsystem.h"
#include "platform/rm/frame.h"
#include "platform/rm/material.h"
#include "platform/rm/mesh.h"
#include "platform/rm/shadow.h"
#include "platform/rm/texture.h"
#include "platform/rm/wrap.h"
#include "scene/direct3d.h"
#include "scene/scene_internal.h"

namespace Direct3D {

LoadOptions Options;

namespace {

// The models and textures handed out and not released yet. Each handle stands
// for the one reference its creation gave; the program keeps it until it
// releases the handle or ends, and a reset of the layer drops what is still out.
struct HandlesOut {
  std::vector<ModelNo> models;
  std::vector<TextureNo> textures;
};
// Never destroyed, so what is still out at exit stays reachable, as the scene tree does.
HandlesOut& Out() {
  static HandlesOut* out = new HandlesOut;
  return *out;
}

// Takes object off list and drops the reference its handle stood for.
template <class T>
void ReleaseHandle(std::vector<T*>& list, T* object) {
  list.erase(std::remove(list.begin(), list.end(), object), list.end());
  object->Release();
}

// The program folder and the name, in a 256-character buffer as the engine's paths are.
void FullPath(const char* file, char (&path)[256]) {
  std::snprintf(path, sizeof path, "%s%s", DirectSystem::GetPath(0), file);
}

rm::Quality ChosenQuality() {
  if (Options.wireframe) return rm::Quality::Wireframe;
  if (Options.flat) return rm::Quality::Flat;
  if (Options.unlit) return rm::Quality::UnlitFlat;
  return rm::Quality::Gouraud;
}

// Texture coordinates spanning the mesh's box: once around and from bottom to
// top for the cylinder, the given repeats across and up for the flat wrap. A
// box without width or height leaves that coordinate at 0 rather than infinite.
rm::Wrap* MakeWrap(const rm::Mesh& mesh) {
  rm::Box box = mesh.GetBox();
  float width = box.max.x - box.min.x, height = box.max.y - box.min.y;
  auto over = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  rm::WrapParameters w;
  if (Options.wrap_kind != 0) {
    w = {rm::WrapKind::Cylinder,  {0, 0, 0}, {0, 1, 0},      {0, 0, 1}, 0,
         over(box.min.y, height), 1,         over(1, height)};
  } else {
    float across = static_cast<float>(Options.repeats_across),
          up = static_cast<float>(Options.repeats_up);
    w = {rm::WrapKind::Flat,
         {0, 0, 0},
         {0, 0, 1},
         {0, 1, 0},
         over(box.min.x, width) * across,
         over(box.min.y, height) * up,
         over(1, width) * across,
         over(1, height) * up};
  }
  return rm::Wrap::Create(w);
}

}  // namespace

ModelNo LoadObject(const char* file, int32_t count, ModelNo* handles) {
  char path[256];
  FullPath(file, path);
  ModelNo parent = Options.parent ? Options.parent : SceneRoot;
  // The frames exist from here on, empty if the file cannot be read; the
  // scene tree holds them, the caller has their handles.
  ModelNo single = nullptr;
  int32_t frames = count > 0 ? count : 1;
  for (int32_t i = 0; i < frames; ++i) {
    ModelNo frame = rm::Frame::Create(parent);
    Out().models.push_back(frame);
    (count > 0 ? handles[i] : single) = frame;
  }
  rm::MeshBuilder* builder = rm::MeshBuilder::Create();
  rm::Material* material = rm::Material::Create(5.0f);
  if (!builder->Load(path)) {
    material->Release();
    builder->Release();
    DirectSystem::ReportError("Direct3D::LoadObject", "Xファイルを読み込めません");
    return nullptr;
  }
  builder->SetMaterial(material);
  builder->SetQuality(ChosenQuality());
  if (Options.scale != -999.0f) builder->Scale(Options.scale, Options.scale, Options.scale);
  if (!Options.frame_material) {
    if (Options.color_set) builder->SetColor({Options.red, Options.green, Options.blue});
    if (Options.texture) builder->SetTexture(Options.texture);
  }
  if (Options.texture) builder->SetPerspective(Options.perspective != 0);
  rm::Mesh* mesh = builder->CreateMesh();
  rm::Shadow* shadow = nullptr;
  rm::Light* caster = Options.shadow_light >= 1 ? LightObject(Options.shadow_light) : nullptr;
  if (caster) shadow = rm::Shadow::Create(mesh, caster, {0, 0, 0}, {0, 1.0f, 0});
  rm::Wrap* wrap = nullptr;
  if (Options.texture) {
    wrap = MakeWrap(*mesh);
    wrap->Apply(mesh);
  }
  for (int32_t i = 0; i < frames; ++i) {
    ModelNo frame = count > 0 ? handles[i] : single;
    frame->AddVisual(mesh);
    if (shadow) frame->AddVisual(shadow);
    frame->SetZbufferEnabled(true);
  }
  if (wrap) wrap->Release();
  if (shadow) shadow->Release();
  mesh->Release();
  material->Release();
  builder->Release();
  if (Options.frame_material) {
    for (int32_t i = 0; i < frames; ++i) {
      ModelNo frame = count > 0 ? handles[i] : single;
      frame->SetMaterialMode(rm::MaterialMode::FromFrame);
      if (Options.color_set) SetModelColor(frame, Options.red, Options.green, Options.blue);
      if (Options.texture) SetModelTexture(frame, Options.texture);
    }
  }
  Options.wireframe = Options.flat = Options.unlit = Options.color_set = 0;
  Options.scale = -999.0f;
  Options.texture = nullptr;
  Options.shadow_light = 0;
  Options.parent = nullptr;
  Options.frame_material = 0;
  return count > 0 ? nullptr : single;
}

ModelNo CreateObject() {
  ModelNo frame = rm::Frame::Create(SceneRoot);
  Out().models.push_back(frame);
  frame->SetZbufferEnabled(true);
  return frame;
}

void ReleaseObject(ModelNo* model) {
  if (!*model) return;
  SceneRoot->DeleteChild(*model);
  ReleaseHandle(Out().models, *model);
  *model = nullptr;
}

TextureNo LoadTexture(const char* file) {
  char path[256];
  FullPath(file, path);
  TextureNo texture = rm::Texture::Load(path);
  if (!texture) {
    DirectSystem::ReportError("Direct3D::LoadTexture", "テクスチャーを読み込めません");
    return nullptr;
  }
  Out().textures.push_back(texture);
  return texture;
}

void SwapTexture(const char* file, TextureNo* texture) {
  ReleaseTexture(texture);
  char path[256];
  FullPath(file, path);
  *texture = rm::Texture::Load(path);
  if (*texture) Out().textures.push_back(*texture);
}

void ReleaseTexture(TextureNo* texture) {
  if (!*texture) return;
  ReleaseHandle(Out().textures, *texture);
  *texture = nullptr;
}

void ReleaseModelsAndTextures() {
  for (ModelNo model : Out().models) model->Release();
  Out().models.clear();
  for (TextureNo texture : Out().textures) texture->Release();
  Out().textures.clear();
  Options = LoadOptions{};
}

void SetTransparent(TextureNo texture, uint32_t color) {
  if (!texture) return;
  texture->SetDecalTransparency(true);
  texture->SetDecalTransparentColor(color);
}

void ClearTransparent(TextureNo texture) {
  if (texture) texture->SetDecalTransparency(false);
}

void SetWireframe() { Options.wireframe = 1; }
void SetFlat() { Options.flat = 1; }
void SetUnlit() { Options.unlit = 1; }
void SetColor(float red, float green, float blue) {
  Options.color_set = 1;
  Options.red = red, Options.green = green, Options.blue = blue;
}
void SetScale(float factor) { Options.scale = factor; }
void SetTexture(TextureNo texture, int32_t perspective, int32_t wrap_kind, int32_t repeats_across,
                int32_t repeats_up) {
  Options.texture = texture;
  Options.perspective = perspective;
  Options.wrap_kind = wrap_kind;
  Options.repeats_across = repeats_across;
  Options.repeats_up = repeats_up;
}
void SetShadow(int32_t light) { Options.shadow_light = light; }
void SetParent(ModelNo parent) { Options.parent = parent; }
void SetFrameMaterial() { Options.frame_material = 1; }

void SetModelColor(ModelNo model, float red, float green, float blue) {
  if (model) model->SetColor({red, green, blue});
}
void SetModelTexture(ModelNo model, TextureNo texture) {
  if (!model) return;
  model->SetColor({1.0f, 1.0f, 1.0f});
  model->SetTexture(texture);
}
void SetModelShade(ModelNo model, float level) {
  if (model) model->SetColor({level, level, level});
}
void ClearModelTexture(ModelNo model) {
  if (model) model->SetTexture(nullptr);
}

}  // namespace Direct3D
