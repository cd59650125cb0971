#include "tests/support/main_window.h"

#include <unistd.h>

#include "app/application.h"
#include "app/wndproc.h"
#include "platform/os/queue.h"

void OpenMainWindow(os::WindowStyle style) {
  os::WindowClass window_class;
  window_class.name = "DEFAULT";
  window_class.procedure = WndProc;
  window_class.double_clicks = true;
  os::RegisterWindowClass(window_class);
  MainWindow = os::CreateWindow("DEFAULT", "SKYFANG", style, 0, 0, kScreenWidth, kScreenHeight);
  if (MainWindow) os::ShowWindow(MainWindow);
}

bool ServeMessagesUntil(const std::function<bool()>& condition) {
  for (int waited = 0; waited < 5000; waited += 2) {
    os::Message m;
    while (os::PeekMessage(m)) os::DispatchMessage(m);
    if (condition()) return true;
    usleep(2000);
  }
  return false;
}

bool KeyDown(int vk) { return (os::GetKeyState(vk) & 0x80) != 0; }
