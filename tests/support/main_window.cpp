#include "tests/support/main_window.h"

#include "app/application.h"
#include "app/wndproc.h"

void OpenMainWindow(os::WindowStyle style) {
  os::WindowClass window_class;
  window_class.name = "DEFAULT";
  window_class.procedure = WndProc;
  window_class.double_clicks = true;
  os::RegisterWindowClass(window_class);
  MainWindow = os::CreateWindow("DEFAULT", "SKYFANG", style, 0, 0, kScreenWidth, kScreenHeight);
  if (MainWindow) os::ShowWindow(MainWindow);
}
