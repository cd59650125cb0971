#include "tests/support/windowed_display.h"

#include "platform/display/faults.h"

platform::Display* OpenWindowedDisplay() {
  platform::display_faults::Reset();
  platform::Display* display = platform::Display::Create(nullptr);
  if (display) display->SetCooperativeLevel(nullptr, platform::cooperative::kNormal);
  return display;
}
