#include "tests/support/windowed_display.h"

platform::Display* OpenWindowedDisplay() {
  platform::Display* display = platform::Display::Create(nullptr);
  if (display) display->SetCooperativeLevel(nullptr, platform::cooperative::kNormal);
  return display;
}
