// Choosing the device, creating the render device on the 3D surface, the
// scene root, the per-frame render step, the triangle counters and release.
#include "platform/rm/device.h"
#include "app/application.h"
#include "app/directsystem.h"
#include "draw/screen.h"
#include "platform/rm/frame.h"
#include "platform/rm/system.h"
#include "platform/rm/viewport.h"
#include "scene/direct3d.h"
#include "scene/scene_internal.h"
#include "scene/surface_target.h"

namespace Direct3D {

int32_t DeviceChosen = 0;
int32_t HardwareChosen = 0;
int32_t WantedColorModel = 0;
rm::System* RetainedRoot = nullptr;
rm::Device* RenderDevice = nullptr;
ModelNo SceneRoot = nullptr;
uint32_t TrianglesAtShow = 0;
uint32_t TrianglesAtGet = 0;

namespace {

void Enumerate() {
  for (const rm::DeviceInfo& d : rm::EnumerateDevices())
    EnumDevice(d.id, d.description.c_str(), d.name.c_str(), &d.hardware, &d.software, nullptr);
}

}  // namespace

// The Direct3D interface and the back-buffer device of the old platform have
// no counterpart here: the device list and the render device stand for both.
int32_t Init() {
  if (FullScreen) {
    WantedColorModel = rm::kColorModelRgb;
    DeviceChosen = 0;
    Enumerate();
  }
  if (!HardwareChosen) {
    WantedColorModel = rm::kColorModelMono;
    DeviceChosen = 0;
    Enumerate();
  }
  if (DeviceChosen) return 1;
  return DirectSystem::ReportError("Direct3D::Init", "Direct3Dが使用できません");
}

int32_t EnumDevice(int32_t device, const char*, const char*, const rm::DeviceDescription* hardware,
                   const rm::DeviceDescription* software, void*) {
  if (HardwareChosen) return 1;
  bool use_hardware = hardware->color_model != 0;
  const rm::DeviceDescription& d = use_hardware ? *hardware : *software;
  if (d.color_model != WantedColorModel) return 1;
  if (!(d.render_depths & (rm::kDepth16 | rm::kDepth24 | rm::kDepth32))) return 1;
  int32_t depth = (d.zbuffer_depths & rm::kDepth16)   ? 16
                  : (d.zbuffer_depths & rm::kDepth24) ? 24
                  : (d.zbuffer_depths & rm::kDepth32) ? 32
                                                      : 0;
  if (!depth) return 1;
  DeviceChosen = device;
  ZBufferMemory = platform::surface_caps::kSystemMemory;
  HardwareChosen = use_hardware ? 1 : 0;
  ZBufferDepth = use_hardware ? depth : 16;
  return 1;
}

void CreateDevice() {
  RetainedRoot = rm::System::Create();
  // Without a chosen device the platform's own renderer stands in; it is the
  // same software renderer whichever device was accepted.
  RenderDevice = RetainedRoot->CreateDevice(DeviceChosen, SurfaceTarget3D());
  if (RenderDevice) {
    rm::DeviceSettings& s = RenderDevice->Settings();
    s.buffer_count = 2;
    s.shades = 64;
    s.quality = rm::Quality::Gouraud;
    s.dither = false;
    s.texture_quality = rm::TextureQuality::Nearest;
  }
  RetainedRoot->SetDefaultTextureColors(256);
  RetainedRoot->SetDefaultTextureShades(64);
  ModelCounter = 0;
  CameraCounter = 0;
  ClearAllModelMotion();
  for (int32_t camera = 1; camera <= 4; ++camera) {
    Cameras[camera].in_use = 0;
    CameraCounter = camera - 1;
    ClearCameraMotion();
  }
  CameraCounter = 0;
  for (LightEntry& light : Lights) light = LightEntry{};
}

void SetBackground(float red, float green, float blue) {
  if (!SceneRoot) SceneRoot = rm::Frame::Create(nullptr);
  SceneRoot->SetSceneBackground({red, green, blue});
}

void Render() {
  for (int32_t camera = 1; camera <= 4; ++camera) {
    const CameraEntry& c = Cameras[camera];
    if (c.in_use && c.viewport) c.viewport->ForceUpdate(c.left, c.top, c.right, c.bottom);
  }
  ModelCounter = 0;
  CameraCounter = 0;
  if (RetainedRoot) RetainedRoot->Tick(FrameRatio());
}

uint32_t GetPolygons() {
  if (!RenderDevice) return 0;
  uint32_t result = RenderDevice->TrianglesDrawn() - TrianglesAtGet;
  TrianglesAtGet = RenderDevice->TrianglesDrawn();
  return result;
}

void Release() {
  if (RenderDevice) {  // the reference CreateDevice took; the root and viewports hold their own
    RenderDevice->Release();
    RenderDevice = nullptr;
  }
  if (RetainedRoot) {
    RetainedRoot->Release();
    RetainedRoot = nullptr;
  }
}

// What hangs in the scene goes first, then the root it hangs under, then the
// device the cameras' viewports drew on.
void ResetState() {
  ReleaseModelsAndTextures();
  ReleaseCameras();
  ReleaseLights();
  ResetMotion();
  if (SceneRoot) SceneRoot->Release();
  SceneRoot = nullptr;
  Release();
  DeviceChosen = HardwareChosen = WantedColorModel = 0;
  TrianglesAtShow = TrianglesAtGet = 0;
}

}  // namespace Direct3D
