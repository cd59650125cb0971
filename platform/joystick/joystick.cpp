#include "platform/joystick/joystick.h"

#include <array>

#include "platform/backend.h"
#include "platform/joystick/sdl_pads.h"
#include "platform/joystick/sdl_test_pad.h"
#include "platform/os/replay.h"

namespace platform::joystick {

namespace {

constexpr uint32_t kCentre = 32767;

struct VirtualPad {
  bool connected = false;
  Reading reading;
  RumbleRequest rumble;
};

std::array<VirtualPad, kPads> virtual_pads;

bool ValidPad(int pad) { return pad >= 0 && pad < kPads; }

// A scripted pad comes into being, centred, with its first event.
Reading& VirtualReading(int pad) {
  if (!virtual_pads[pad].connected) SetVirtualConnected(pad, true);
  return virtual_pads[pad].reading;
}

}  // namespace

bool Read(int pad, Reading& out) {
  if (!ValidPad(pad)) return false;
  bool answered = false;
  if (virtual_pads[pad].connected) {
    out = virtual_pads[pad].reading;
    answered = true;
  } else {
    answered = !IsHeadless() && sdl::Read(pad, out);
  }
  return os::replay::Joystick(pad, answered, out);
}

void Rescan() {
  if (!IsHeadless()) sdl::Rescan();
}

void UseMappingFile(const std::string& path) { sdl::UseMappingFile(path); }

bool Rumble(int pad, float low, float high, uint32_t milliseconds) {
  if (!ValidPad(pad)) return false;
  if (VirtualPad& v = virtual_pads[pad]; v.connected) {
    v.rumble = {low, high, milliseconds, v.rumble.count + 1};
    return true;
  }
  return !IsHeadless() && sdl::Rumble(pad, low, high, milliseconds);
}

void SetVirtualConnected(int pad, bool connected) {
  if (!ValidPad(pad)) return;
  virtual_pads[pad] = VirtualPad{connected, Reading{kCentre, kCentre, 0}, {}};
}

void SetVirtualAxes(int pad, uint32_t x, uint32_t y) {
  if (!ValidPad(pad)) return;
  Reading& r = VirtualReading(pad);
  r.x = x;
  r.y = y;
}

void SetVirtualButton(int pad, int button, bool down) {
  if (!ValidPad(pad) || button < 1 || button > 32) return;
  uint32_t bit = 1u << (button - 1);
  uint32_t& buttons = VirtualReading(pad).buttons;
  buttons = down ? buttons | bit : buttons & ~bit;
}

RumbleRequest VirtualRumble(int pad) {
  return ValidPad(pad) ? virtual_pads[pad].rumble : RumbleRequest{};
}

void ResetState() {
  virtual_pads.fill(VirtualPad{});
  sdl::Reset();
  test_pad::DetachAll();
}

}  // namespace platform::joystick
