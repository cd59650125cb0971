// Program entry: the window class and window, then start-up and the loop.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/application.h"
#include "app/directsystem.h"
#include "app/wndproc.h"
#include "draw/screen.h"
#include "platform/os/replay.h"
#include "platform/os/system.h"
#include "platform/os/window.h"
#include "scene/direct3d.h"

int32_t FullScreen = 1;
int32_t ColorDepth = 16;
os::Window MainWindow = nullptr;
os::Instance AppInstance = nullptr;

namespace {

os::Window CreateMainWindow() {
  if (FullScreen)
    return os::CreateWindow("DEFAULT", "SKYFANG", os::WindowStyle::Popup, 0, 0, os::ScreenWidth(),
                            os::ScreenHeight());
  // The client area is the game screen; the frame is drawn around it.
  int width = kScreenWidth, height = kScreenHeight;
  return os::CreateWindow("DEFAULT", "SKYFANG", os::WindowStyle::Captioned,
                          (os::ScreenWidth() - width) / 2, (os::ScreenHeight() - height) / 2, width,
                          height);
}

}  // namespace

int32_t WinMain(os::Instance instance, os::Instance, const char* command_line, int32_t show) {
  os::WindowClass window_class;
  window_class.name = "DEFAULT";
  window_class.procedure = WndProc;
  window_class.double_clicks = true;
  window_class.icon = "MAIN";
  window_class.menu = "DEFAULT";
  os::RegisterWindowClass(window_class);

  MainWindow = CreateMainWindow();
  if (!MainWindow) return 0;
  if (show) os::ShowWindow(MainWindow);
  if (!FullScreen) os::SetWindowTopmost(MainWindow);

  AppInstance = instance;
  std::snprintf(CommandLineCopy, sizeof CommandLineCopy, "%s", command_line ? command_line : "");
  std::srand(os::replay::Seed(
      static_cast<unsigned>(std::time(nullptr))));  // a replay reuses its run's seed
  EnableIme(0);
  InitApplication();
  ResetFrameClock();
  return RunMainLoop();
}

void InitApplication() {
  DirectDraw::Screen(kScreenWidth, kScreenHeight);  // display, then the other layers in order
  Direct3D::SetBackground(0, 0, 0);  // black: keyed out when the scene goes over the picture
  Direct3D::CreateCamera(1, 0, 0, kScreenWidth, kScreenHeight);
  Direct3D::SetAmbient(1.0f);
  Direct3D::CreateLight(1, 1.0f, 2);
  GameState = 0;
  PrevGameState = 0;
}

void EnableIme(int32_t on) { os::EnableIme(on != 0); }
