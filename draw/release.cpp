// DirectDraw::Release: every picture, the surfaces and the display object.
#include "app/application.h"
#include "draw/picture.h"
#include "draw/screen.h"

namespace {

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
    DirectDrawObject->SetCooperativeLevel(MainWindow, platform::cooperative::kNormal);
    os::MinimizeWindow(MainWindow);
  }
  DirectDrawObject->Release();  // a full-screen Back surface goes with its chain or the object
  DirectDrawObject = nullptr;
  BackSurface = nullptr;
}
