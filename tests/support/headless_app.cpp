#include "tests/support/headless_app.h"

#include "app/application.h"
#include "app/wndproc.h"
#include "platform/backend.h"
#include "platform/os/clock.h"
#include "platform/os/messages.h"
#include "platform/os/system.h"
#include "platform/os/window.h"

void HeadlessAppTest::SetUp() {
  platform::SelectBackend(platform::Backend::Headless);
  os::SetTickCount(1000);
}

void HeadlessAppTest::StartApplication() {
  os::WindowClass window_class;
  window_class.name = "DEFAULT";
  window_class.procedure = WndProc;
  window_class.double_clicks = true;
  os::RegisterWindowClass(window_class);
  MainWindow = os::CreateWindow("DEFAULT", "SKYFANG", os::WindowStyle::Popup, 0, 0, 640, 480);
  ASSERT_NE(MainWindow, nullptr);
  os::ShowWindow(MainWindow);
  AppInstance = os::ProgramInstance();
  InitApplication();
  ResetFrameClock();
}

bool HeadlessAppTest::ServeMessages() {
  os::Message m;
  while (os::PeekMessage(m)) {
    if (m.message == os::msg::Quit) return false;
    os::DispatchMessage(m);
  }
  return true;
}

void HeadlessAppTest::RunFrames(int count, uint32_t ms) {
  for (int i = 0; i < count; ++i) {
    ServeMessages();
    os::AdvanceTickCount(ms);
    RunFrame();
  }
}
