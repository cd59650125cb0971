#include "app/run_control.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/application.h"
#include "app/outputs.h"
#include "platform/backend.h"
#include "platform/display/image_file.h"
#include "platform/display/kept_frame.h"
#include "platform/joystick/joystick.h"
#include "platform/os/clock.h"
#include "platform/os/input.h"
#include "platform/os/messages.h"
#include "platform/os/queue.h"
#include "platform/os/replay.h"

namespace {

RunSettings settings;
size_t next_event = 0;
int64_t stepped = 0;
bool close_posted = false;

void Deliver(const ScriptedEvent& e) {
  using Kind = ScriptedEvent::Kind;
  switch (e.kind) {
    case Kind::Key:
      os::InjectKey(e.a, e.b != 0);
      break;
    case Kind::Mouse:
      os::InjectMouseMove(e.a, e.b);
      break;
    case Kind::Button:
      os::InjectMouseButton(e.a ? os::MouseButton::Right : os::MouseButton::Left, e.b != 0);
      break;
    case Kind::Activate:
      os::InjectActivation(e.a != 0);
      break;
    case Kind::Close:
      os::InjectClose();
      break;
    case Kind::JoyConnect:
      platform::joystick::SetVirtualConnected(e.a, e.b != 0);
      break;
    case Kind::JoyAxes:
      platform::joystick::SetVirtualAxes(e.a, e.b, e.c);
      break;
    case Kind::JoyButton:
      platform::joystick::SetVirtualButton(e.a, e.b, e.c != 0);
      break;
  }
}

// The frame last presented, as the player saw it, into each screenshot due now.
void WriteDueScreenshots() {
  std::vector<Screenshot> later;
  for (const Screenshot& shot : settings.screenshots) {
    if (shot.frame != stepped) {
      later.push_back(shot);
      continue;
    }
    platform::DecodedBitmap frame;
    std::string reason = "nothing was presented yet";
    if (!platform::CapturePresentedFrame(frame) ||
        !platform::WriteImageFile(shot.file, frame, &reason))
      NoteFailedOutput(ScreenshotOption(shot), reason);
  }
  settings.screenshots = std::move(later);
}

}  // namespace

void SetRunSettings(const RunSettings& s) {
  settings = s;
  std::stable_sort(
      settings.script.begin(), settings.script.end(),
      [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
  next_event = 0;
  stepped = 0;
  close_posted = false;
}

bool RunControlStep() {
  WriteDueScreenshots();
  if (close_posted) return false;
  if (settings.frame_limit >= 0 && stepped >= settings.frame_limit) {
    os::InjectClose();  // as when the window is closed, and so part of a recorded run
    close_posted = true;
    return false;
  }
  os::replay::FrameStep();
  while (next_event < settings.script.size() && settings.script[next_event].frame <= stepped)
    Deliver(settings.script[next_event++]);
  if (platform::IsHeadless()) os::AdvanceTickCount(settings.frame_ms);
  ++stepped;
  return true;
}

int64_t FramesStepped() { return stepped; }
std::vector<Screenshot> TakePendingScreenshots() { return std::exchange(settings.screenshots, {}); }
