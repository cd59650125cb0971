#include "llvmpipe_peer.h"

#include <GL/osmesa.h>

#include <cstdlib>

using namespace bench_scene;

LlvmpipePeer::LlvmpipePeer() {
  setenv("LP_NUM_THREADS", "1", 1);
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGB_565, 16, 0, 0, nullptr);
  if (context == nullptr) return;
  pixels_.resize(size_t(kWidth) * kHeight);
  if (!OSMesaMakeCurrent(context, pixels_.data(), GL_UNSIGNED_SHORT_5_6_5, kWidth, kHeight)) {
    OSMesaDestroyContext(context);
    return;
  }
  context_ = context;
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double half_h = kField * kFront, half_w = half_h * kWidth / kHeight;
  glFrustum(-half_w, half_w, -half_h, half_h, kFront, kBack);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the scene's triangles turn clockwise on the screen when they face it
  glShadeModel(GL_SMOOTH);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  const float ambient[] = {kAmbient, kAmbient, kAmbient, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  const float colour[] = {kLightColor, kLightColor, kLightColor, 1};
  glLightfv(GL_LIGHT0, GL_DIFFUSE, colour);
  const float toward[] = {-kLightDirection[0], -kLightDirection[1], kLightDirection[2], 0};
  glLightfv(GL_LIGHT0, GL_POSITION, toward);
  const std::vector<uint32_t> texels = Texture();
  std::vector<uint8_t> rgb;
  for (uint32_t t : texels) rgb.insert(rgb.end(), {uint8_t(t >> 16), uint8_t(t >> 8), uint8_t(t)});
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 64, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

LlvmpipePeer::~LlvmpipePeer() {
  if (context_ != nullptr) OSMesaDestroyContext(static_cast<OSMesaContext>(context_));
}

std::string LlvmpipePeer::Renderer() const {
  const GLubyte* name = Ready() ? glGetString(GL_RENDERER) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "none";
}

// GL looks along -z with z toward the viewer: the scene's z is mirrored.
void LlvmpipePeer::Load(const Scene& scene) {
  meshes_.clear();
  for (const MeshData& m : scene.meshes) {
    Mesh g{m.positions, m.normals, m.coords, {m.triangles.begin(), m.triangles.end()}};
    for (size_t i = 2; i < g.positions.size(); i += 3) g.positions[i] = -g.positions[i];
    for (size_t i = 2; i < g.normals.size(); i += 3) g.normals[i] = -g.normals[i];
    meshes_.push_back(std::move(g));
  }
  models_ = scene.models;
}

void LlvmpipePeer::Draw() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const Model& m : models_) {
    const Mesh& mesh = meshes_[size_t(m.mesh)];
    glLoadIdentity();
    glTranslatef(m.position[0], m.position[1], -m.position[2]);
    glRotatef(-m.angle * 57.29578f, m.axis[0], m.axis[1], -m.axis[2]);
    glScalef(m.size, m.size, m.size);
    glColor3fv(m.color);
    if (m.textured)
      glEnable(GL_TEXTURE_2D);
    else
      glDisable(GL_TEXTURE_2D);
    glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, mesh.coords.data());
    glDrawElements(GL_TRIANGLES, GLsizei(mesh.indices.size()), GL_UNSIGNED_INT,
                   mesh.indices.data());
  }
  glFinish();
}
