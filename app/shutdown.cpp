// DirectSystem::Quit: the engine's layers released once, the window closed once.
#include "app/application.h"
#include "app/directsystem.h"
#include "app/wndproc.h"
#include "draw/screen.h"
#include "draw/text.h"
#include "platform/os/messages.h"
#include "platform/os/queue.h"
#include "scene/direct3d.h"
#include "sound/directsound.h"

int32_t ReleaseCount = 0;

int32_t DirectSystem::Quit() {
  // The layers' releases, in this order: Direct3D, display, sound, text.
  Direct3D::Release();
  DirectDraw::Release();
  DirectSound::Release();
  DirectDraw::ReleaseText();
  ++ReleaseCount;
  if (ShutdownStage == 0) os::PostMessage(MainWindow, os::msg::Close, 0, 0);
  ShutdownStage = 2;
  return 1;
}
