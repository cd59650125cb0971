#include "tests/support/headless_app.h"

#include "app/application.h"
#include "platform/backend.h"
#include "platform/os/clock.h"
#include "platform/os/messages.h"
#include "platform/os/system.h"
#include "platform/os/window.h"
#include "tests/support/main_window.h"

void HeadlessAppTest::SetUp() {
  platform::SelectBackend(platform::Backend::Headless);
  os::SetTickCount(1000);
}

void HeadlessAppTest::StartApplication(os::WindowStyle style) {
  OpenMainWindow(style);
  ASSERT_NE(MainWindow, nullptr);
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
