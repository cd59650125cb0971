// The four cameras: frames with a viewport each, placed and aimed in game
// coordinates; projecting models to the screen and picking at a point.
#include "app/directsystem.h"
#include "draw/blit.h"
#include "platform/rm/frame.h"
#include "platform/rm/viewport.h"
#include "scene/direct3d.h"
#include "scene/scene_internal.h"

namespace Direct3D {

CameraEntry Cameras[5];

namespace {

using rm::Combine;

// The entry of a camera that exists: null for a number outside 1..4 or a
// camera never created, which the camera operations then leave alone.
CameraEntry* MadeCamera(int32_t camera) {
  if (camera < 1 || camera > 4 || !Cameras[camera].in_use) return nullptr;
  return &Cameras[camera];
}
rm::Frame* CameraFrame(int32_t camera) {
  CameraEntry* c = MadeCamera(camera);
  return c ? c->frame : nullptr;
}
rm::Viewport* CameraViewport(int32_t camera) {
  CameraEntry* c = MadeCamera(camera);
  return c ? c->viewport : nullptr;
}
int32_t CurrentCamera() { return CameraCounter + 1; }

void MakeViewport(CameraEntry& c) {
  c.viewport = rm::Viewport::Create(RenderDevice, c.frame, c.left, c.top, c.right - c.left,
                                    c.bottom - c.top);
}

void Configure(int32_t camera, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (rm::Viewport* v = CameraViewport(camera)) v->Configure(left, top, right - left, bottom - top);
}

void TakeOrientation(rm::Frame* camera, ModelNo target) {
  rm::Vector direction, up;
  target->GetOrientation(SceneRoot, direction, up);
  camera->SetOrientation(SceneRoot, direction, up);
}

}  // namespace

int32_t CreateCamera(int32_t camera, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (camera < 1 || camera > 4)
    return DirectSystem::ReportError("Direct3D::CreateCamera", "カメラNoが範囲外です");
  CameraEntry& c = Cameras[camera];
  if (c.in_use) {  // the old frame stays under the scene root
    if (c.viewport) c.viewport->Release();
    c.frame->Release();
  }
  c.in_use = 1;
  c.left = left, c.top = top, c.right = right, c.bottom = bottom;
  c.frame = rm::Frame::Create(SceneRoot);
  c.frame->SetPosition(SceneRoot, {0, 0, 0});
  MakeViewport(c);
  SetCameraRange(camera, 1.0f, 2000.0f);
  return 1;
}

void SetCameraRange(int32_t camera, float front, float back) {
  if (rm::Viewport* v = CameraViewport(camera)) v->SetFront(front), v->SetBack(back);
}

void SetCameraView(int32_t camera, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   int32_t clear) {
  CameraEntry* c = MadeCamera(camera);
  if (!c) return;
  c->left = left, c->top = top, c->right = right, c->bottom = bottom;
  Configure(camera, left, top, right, bottom);
  if (clear) DirectDraw::Clear3D();
}

void ShowCamera(int32_t camera) {
  if (const CameraEntry* c = MadeCamera(camera))
    Configure(camera, c->left, c->top, c->right, c->bottom);
}

void HideCamera(int32_t camera, int32_t clear) {
  if (!MadeCamera(camera)) return;
  Configure(camera, 0, 0, 0, 0);
  if (clear) DirectDraw::Clear3D();
}

void ReorderCameras(int32_t a, int32_t b) {
  CameraEntry *first = MadeCamera(a), *second = MadeCamera(b);
  if (!first || !second) return;
  for (CameraEntry* c : {first, second})
    if (c->viewport) c->viewport->Release(), c->viewport = nullptr;
  MakeViewport(*second);
  MakeViewport(*first);
}

void SetCameraPosition(int32_t camera, float x, float y, float z) {
  if (rm::Frame* frame = CameraFrame(camera)) frame->SetPosition(SceneRoot, ScenePoint(x, y, z));
}
void SetCameraX(int32_t camera, float x) {
  if (rm::Frame* frame = CameraFrame(camera)) frame->SetPosition(SceneRoot, {x, 0, 0});
}
void SetCameraY(int32_t camera, float y) {
  if (rm::Frame* frame = CameraFrame(camera)) frame->SetPosition(SceneRoot, {0, -y, 0});
}
void SetCameraZ(int32_t camera, float z) {
  if (rm::Frame* frame = CameraFrame(camera)) frame->SetPosition(SceneRoot, {0, 0, -z});
}

void RotateCamera(int32_t camera, float y_rate, float x_rate, float z_rate) {
  if (rm::Frame* frame = CameraFrame(camera))
    frame->AddRotation(Combine::Before, FlaggedAxis(y_rate, x_rate, z_rate),
                       (y_rate + x_rate + z_rate) * FrameSeconds);
}

void RotateCameraAxis(int32_t camera, float y, float x, float z, float degrees) {
  if (y == 0 && x == 0 && z == 0) return;
  if (rm::Frame* frame = CameraFrame(camera))
    frame->AddRotation(Combine::Before, FlaggedAxis(y, x, z), Radians(degrees));
}

void RotateCameraY(int32_t camera, float degrees) {
  if (rm::Frame* frame = CameraFrame(camera))
    frame->AddRotation(Combine::Before, {0, 1, 0}, Radians(degrees));
}
void RotateCameraX(int32_t camera, float degrees) {
  if (rm::Frame* frame = CameraFrame(camera))
    frame->AddRotation(Combine::Before, {1, 0, 0}, Radians(degrees));
}
void RotateCameraZ(int32_t camera, float degrees) {
  if (rm::Frame* frame = CameraFrame(camera))
    frame->AddRotation(Combine::Before, {0, 0, 1}, Radians(degrees));
}

void LookAt(ModelNo target) { CameraLookAt(CurrentCamera(), target); }
void CameraLookAt(int32_t camera, ModelNo target) {
  rm::Frame* frame = CameraFrame(camera);
  if (frame && target) frame->LookAt(target, SceneRoot);
}

void Follow(ModelNo target, float x, float y, float distance) {
  CameraFollow(CurrentCamera(), target, x, y, distance);
}

void CameraFollow(int32_t camera, ModelNo target, float x, float y, float distance) {
  rm::Frame* frame = CameraFrame(camera);
  if (!frame || !target) return;
  TakeOrientation(frame, target);
  frame->SetPosition(target, {x, y, 0});
  frame->AddTranslation(Combine::Before, {0, 0, -distance});
}

void Orbit(ModelNo target, float yaw, float pitch, float distance) {
  CameraOrbit(CurrentCamera(), target, yaw, pitch, distance);
}

void CameraOrbit(int32_t camera, ModelNo target, float yaw, float pitch, float distance) {
  rm::Frame* frame = CameraFrame(camera);
  if (!frame || !target) return;
  TakeOrientation(frame, target);
  frame->SetPosition(target, {0, 0, 0});
  frame->AddRotation(Combine::Before, {0, 1, 0}, Radians(yaw));
  frame->AddRotation(Combine::Before, {1, 0, 0}, Radians(pitch));
  frame->AddTranslation(Combine::Before, {0, 0, -distance});
}

void GetScreenPosition(ModelNo model, int32_t camera, int32_t* x, int32_t* y, float* depth) {
  rm::Viewport* viewport = CameraViewport(camera);
  rm::Homogeneous h{0, 0, -1, 1};  // no such camera or model: not on any screen
  if (viewport && model) h = viewport->Transform(model->GetPosition(SceneRoot));
  if (h.z >= 0 && h.z < h.w) {
    *x = static_cast<int32_t>(h.x / h.w);
    *y = static_cast<int32_t>(h.y / h.w);
    *depth = h.z;
  } else {
    *x = -9999, *y = -9999, *depth = -9999.0f;
  }
}

void ReleaseCameras() {
  for (CameraEntry& c : Cameras) {
    if (c.viewport) c.viewport->Release();
    if (c.frame) c.frame->Release();
    c = CameraEntry{};
  }
}

int32_t Pick(int32_t x, int32_t y, int32_t camera, ModelNo first, ModelNo second) {
  rm::Viewport* viewport = CameraViewport(camera);
  if (!viewport) return 0;
  for (const rm::PickHit& hit : viewport->Pick(x, y)) {
    for (rm::Frame* frame : hit.path) {
      rm::Frame* parent = frame->Parent();
      if (first && parent == first) return 1;
      if (second && parent == second) return 2;
    }
  }
  return 0;
}

}  // namespace Direct3D
