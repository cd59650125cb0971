#include "platform/joystick/joystick.h"

#include <SDL.h>

#include <array>

#include "platform/backend.h"
#include "platform/diagnostics.h"
#include "platform/os/replay.h"

namespace platform::joystick {

namespace {

constexpr uint32_t kCentre = 32767;
constexpr int kControllerButtons[] = {SDL_CONTROLLER_BUTTON_A,
                                      SDL_CONTROLLER_BUTTON_B,
                                      SDL_CONTROLLER_BUTTON_X,
                                      SDL_CONTROLLER_BUTTON_START,
                                      SDL_CONTROLLER_BUTTON_Y,
                                      SDL_CONTROLLER_BUTTON_BACK,
                                      SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                      SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};

struct VirtualPad {
  bool connected = false;
  Reading reading;
};

struct Device {
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;  // the controller's own, or a plain joystick
};

std::array<VirtualPad, kPads> virtual_pads;
std::array<Device, kPads> devices;
int devices_seen = -1;  // joystick count at the last scan

bool StartSdlJoysticks() {
  static bool started = [] {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0) return true;
    Debug("SDL joysticks: %s", SDL_GetError());
    return false;
  }();
  return started;
}

uint32_t AxisPosition(Sint16 value) { return static_cast<uint32_t>(value + 32768); }

// The D-pad or hat overrides the stick while pressed.
void ApplyDirections(bool left, bool right, bool up, bool down, Reading& r) {
  if (left) r.x = 0;
  if (right) r.x = 65535;
  if (up) r.y = 0;
  if (down) r.y = 65535;
}

Reading ReadController(SDL_GameController* c) {
  Reading r;
  r.x = AxisPosition(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX));
  r.y = AxisPosition(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
  auto held = [c](int b) {
    return SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)) != 0;
  };
  ApplyDirections(held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                  held(SDL_CONTROLLER_BUTTON_DPAD_UP), held(SDL_CONTROLLER_BUTTON_DPAD_DOWN), r);
  for (size_t i = 0; i < std::size(kControllerButtons); ++i)
    if (held(kControllerButtons[i])) r.buttons |= 1u << i;
  return r;
}

Reading ReadJoystick(SDL_Joystick* j) {
  Reading r{kCentre, kCentre, 0};
  if (SDL_JoystickNumAxes(j) >= 2) {
    r.x = AxisPosition(SDL_JoystickGetAxis(j, 0));
    r.y = AxisPosition(SDL_JoystickGetAxis(j, 1));
  }
  if (SDL_JoystickNumHats(j) > 0) {
    Uint8 hat = SDL_JoystickGetHat(j, 0);
    ApplyDirections(hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT, hat & SDL_HAT_UP, hat & SDL_HAT_DOWN,
                    r);
  }
  int buttons = SDL_JoystickNumButtons(j);
  for (int b = 0; b < buttons && b < 32; ++b)
    if (SDL_JoystickGetButton(j, b)) r.buttons |= 1u << b;
  return r;
}

void CloseDevices() {
  for (Device& d : devices) {
    if (d.controller)
      SDL_GameControllerClose(d.controller);
    else if (d.joystick)
      SDL_JoystickClose(d.joystick);
    d = Device{};
  }
}

void OpenDevices() {
  devices_seen = SDL_NumJoysticks();
  int pad = 0;
  for (int i = 0; i < devices_seen && pad < kPads; ++i) {
    Device& d = devices[pad];
    if (SDL_IsGameController(i) && (d.controller = SDL_GameControllerOpen(i)))
      d.joystick = SDL_GameControllerGetJoystick(d.controller);
    else
      d.joystick = SDL_JoystickOpen(i);
    if (d.joystick)
      ++pad;
    else
      Debug("SDL_JoystickOpen(%d): %s", i, SDL_GetError());
  }
}

bool ReadDevice(int pad, Reading& out) {
  if (!StartSdlJoysticks()) return false;
  if (devices_seen != SDL_NumJoysticks()) Rescan();  // plugged in or out since
  Device& d = devices[pad];
  if (!d.joystick || !SDL_JoystickGetAttached(d.joystick)) return false;
  SDL_JoystickUpdate();
  out = d.controller ? ReadController(d.controller) : ReadJoystick(d.joystick);
  return true;
}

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
    answered = !IsHeadless() && ReadDevice(pad, out);
  }
  return os::replay::Joystick(pad, answered, out);
}

void Rescan() {
  if (IsHeadless() || !StartSdlJoysticks()) return;
  CloseDevices();
  OpenDevices();
}

void SetVirtualConnected(int pad, bool connected) {
  if (!ValidPad(pad)) return;
  virtual_pads[pad].connected = connected;
  virtual_pads[pad].reading = Reading{kCentre, kCentre, 0};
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

}  // namespace platform::joystick
