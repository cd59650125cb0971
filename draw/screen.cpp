// DirectDraw::Screen and the driver choice.
#include "draw/screen.h"

#include <cmath>

#include "app/application.h"
#include "app/directsystem.h"
#include "draw/picture.h"
#include "draw/text.h"
#include "draw/transition.h"
#include "input/joystick.h"
#include "platform/pixels.h"
#include "scene/direct3d.h"
#include "sound/directsound.h"
#include "sound/midi.h"

int32_t ScreenWidth = 0, ScreenHeight = 0;
int32_t AddOnDevice = 0;
int32_t CanStretch = 0;
uint32_t RedMask = 0, GreenMask = 0, BlueMask = 0;
int32_t RedShift = 0, GreenShift = 0, BlueShift = 0;
int32_t SinTable[450];
int32_t ClipLeft = 0, ClipTop = 0, ClipRight = 0, ClipBottom = 0;

platform::Display* DirectDrawObject = nullptr;
platform::Surface* FrontSurface = nullptr;
platform::Surface* BackSurface = nullptr;
platform::Surface* Surface3D = nullptr;
platform::Surface* ZBufferSurface = nullptr;
int32_t ZBufferDepth = kStartZBufferDepth;
uint32_t ZBufferMemory = platform::surface_caps::kSystemMemory;

namespace {

using namespace platform::surface_caps;

constexpr uint32_t kFullScreenLevel = platform::cooperative::kExclusive |
                                      platform::cooperative::kFullScreen |
                                      platform::cooperative::kAllowReboot;
constexpr uint32_t kWindowedLevel = platform::cooperative::kNormal;
constexpr uint32_t kFlippingPrimary = kPrimary | kFlip | kComplex | k3dDevice;  // 0x2218

int32_t Fail(const char* message) {
  return DirectSystem::ReportError("DirectDraw::Screen", message);
}

platform::Surface* CreatePlain(int32_t width, int32_t height) {
  platform::Surface* surface = nullptr;
  DirectDrawObject->CreateSurface({kOffscreenPlain, width, height}, &surface);
  return surface;
}

// Objects 0 and 1: screen-sized pictures keyed with black.
bool CreateScreenPicture(int32_t n, int32_t width, int32_t height) {
  PictureTable[n].surface = CreatePlain(width, height);
  if (PictureTable[n].surface == nullptr) return false;
  DirectDraw::SetColorKey(PictureTable[n].surface, 0);
  PictureTable[n].key_color = 0;
  return true;
}

void FillSinTable() {
  for (int i = 0; i < 450; ++i)
    SinTable[i] = static_cast<int32_t>(360.0 * std::sin(2.0 * 3.141592653589793 * i / 360.0));
}

bool ReadPixelFormat() {
  if (BackSurface == nullptr) return false;
  const platform::PixelFormat& format = BackSurface->Format();
  RedMask = format.red_mask;
  GreenMask = format.green_mask;
  BlueMask = format.blue_mask;
  RedShift = platform::DecodeMask(RedMask).shift;
  GreenShift = platform::DecodeMask(GreenMask).shift;
  BlueShift = platform::DecodeMask(BlueMask).shift;
  return true;
}

}  // namespace

int32_t DirectDraw::FindDriver(const platform::DriverId* id, const char*, const char*,
                               void* context) {
  auto* out = static_cast<platform::Display**>(context);
  AddOnDevice = 0;
  if (id == nullptr) return 1;
  platform::Display* display = platform::Display::Create(id);
  if (display == nullptr) return 1;
  platform::DisplayCaps hardware, emulation;
  display->GetCaps(&hardware, &emulation);
  if ((hardware.caps & platform::display_caps::k3d) && (hardware.surface_caps & kTexture)) {
    *out = display;
    AddOnDevice = 1;
    return 0;
  }
  *out = nullptr;
  display->Release();
  return 1;
}

void DirectDraw::SetClip(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  ClipLeft = left;
  ClipTop = top;
  ClipRight = right;
  ClipBottom = bottom;
}

void DirectDraw::SetTrueColor() { ColorDepth = 32; }

int32_t DirectDraw::Screen(int32_t width, int32_t height) {
  ScreenWidth = width;
  ScreenHeight = height;
  SetClip(0, 0, width, height);

  platform::EnumerateDrivers(FindDriver, &DirectDrawObject);
  if (AddOnDevice == 0) DirectDrawObject = platform::Display::Create(nullptr);
  if (DirectDrawObject == nullptr) return Fail("DirectDrawが使用できません");

  if (DirectDrawObject->SetCooperativeLevel(MainWindow,
                                            FullScreen ? kFullScreenLevel : kWindowedLevel))
    return Fail("フルスクリーン化できません");

  if (FullScreen) {
    platform::DisplayResult mode = DirectDrawObject->SetDisplayMode(width, height, ColorDepth);
    if (mode != platform::kDisplayOk && ColorDepth == 32) {
      ColorDepth = 24;
      mode = DirectDrawObject->SetDisplayMode(width, height, ColorDepth);
    }
    if (mode != platform::kDisplayOk) return Fail("解像度が変更できません");
  }

  const bool flipping = FullScreen && AddOnDevice;
  platform::SurfaceDesc front{flipping ? kFlippingPrimary : kPrimary};
  front.back_buffers = flipping ? 1 : 0;
  DirectDrawObject->CreateSurface(front, &FrontSurface);
  if (FrontSurface == nullptr) return Fail("スプライト(Front)が生成できません");

  BackSurface = flipping ? FrontSurface->Attached(kBackBuffer) : CreatePlain(width, height);
  if (BackSurface == nullptr) return Fail("スプライト(Back)が取得できません");
  if (!CreateScreenPicture(0, width, height)) return Fail("スプライト(Buffer)が生成できません");
  if (!CreateScreenPicture(1, width, height)) return Fail("スプライト(Screen)が生成できません");

  platform::DisplayCaps hardware, emulation;
  DirectDrawObject->GetCaps(&hardware, &emulation);
  CanStretch =
      ((AddOnDevice ? hardware : emulation).caps & platform::display_caps::kBltStretch) ? 1 : 0;

  if (!ReadPixelFormat()) return Fail("ピクセル情報が取得できません");
  FillSinTable();
  Direct3D::Init();  // chooses the z-buffer's depth and memory

  DirectDrawObject->CreateSurface({k3dDevice, width, height}, &Surface3D);
  if (Surface3D == nullptr) return Fail("スプライト(3D)が生成できません");
  Surface3D->SetColorKey(0, 0);

  platform::SurfaceDesc zbuffer{kZBuffer | ZBufferMemory, width, height};
  zbuffer.zbuffer_bits = ZBufferDepth;
  DirectDrawObject->CreateSurface(zbuffer, &ZBufferSurface);
  if (ZBufferSurface == nullptr) return Fail("スプライト(Z Buffer)が生成できません");
  if (BackSurface->Attach(*ZBufferSurface)) return Fail("スプライト(Z Buffer)に接続できません");
  Direct3D::CreateDevice();  // on the 3D surface

  ClearPictureSlots();
  DirectSound::Init();
  DirectSound::ClearTable();
  Midi::Init();
  DirectSystem::Init();
  DirectDraw::InitText();
  Joystick::Init();
  if (ConfineOption) DirectSystem::ConfineCursorToScreen();
  return 1;
}
