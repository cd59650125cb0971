// DirectDraw::Release: every picture, the surfaces and the display object.
#include "app/application.h"
#include "draw/picture.h"
#include "draw/screen.h"

namespace {

constexpr uint32_t kNormalLevel = 0x8;

void ReleaseSurface(platform::Surface*& surface) {
  if (surface != nullptr) surface->Release();
  surface = nullptr;
}

}  // namespace

void DirectDraw::Release() {
  if (DirectDrawObject == nullptr) return;
  for (PictureSlot& slot : PictureTable) {
    if (slot.surface == nullptr) continue;
    slot.surface->Release();
    slot = PictureSlot{nullptr, "", 0};
  }
  ReleaseSurface(FrontSurface);
  if (!FullScreen) ReleaseSurface(BackSurface);
  ReleaseSurface(Surface3D);
  ReleaseSurface(ZBufferSurface);
  if (FullScreen) {
    DirectDrawObject->RestoreDisplayMode();
    DirectDrawObject->SetCooperativeLevel(MainWindow, kNormalLevel);
    os::MinimizeWindow(MainWindow);
  }
  DirectDrawObject->Release();  // a full-screen Back surface goes with its chain or the object
  DirectDrawObject = nullptr;
  BackSurface = nullptr;
}
