#include "platform/joystick/sdl_test_pad.h"

#include <SDL.h>

#include <vector>

namespace platform::joystick::test_pad {

namespace {

struct Pad {
  SDL_Joystick* joystick = nullptr;  // the tests' own handle, to set what it reports
  Motors motors;
};

std::vector<Pad> pads;
bool started = false;  // SDL's joysticks started for the pads made here

int SDLCALL OnRumble(void* userdata, Uint16 low, Uint16 high) {
  Motors& m = pads[size_t(reinterpret_cast<intptr_t>(userdata))].motors;
  m = {low, high, m.count + 1};
  return 0;
}

int DeviceIndex(SDL_Joystick* joystick) {
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  return -1;
}

Pad* Find(int handle) {
  if (handle < 0 || size_t(handle) >= pads.size() || !pads[size_t(handle)].joystick) return nullptr;
  return &pads[size_t(handle)];
}

}  // namespace

int Attach(const Shape& shape) {
  if (!started) started = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
  if (!started) return -1;
  const int handle = int(pads.size());
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.vendor_id = shape.vendor;
  desc.product_id = shape.product;
  desc.userdata = reinterpret_cast<void*>(intptr_t(handle));
  if (shape.rumble) desc.Rumble = OnRumble;
  if (shape.controller) {
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = kButtons;
    desc.button_mask = (1u << kButtons) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "test controller";
  } else {
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 8;
    desc.name = "test joystick";
  }
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
  if (!joystick) return -1;
  pads.push_back({joystick, {}});
  return handle;
}

void Detach(int handle) {
  Pad* pad = Find(handle);
  if (!pad) return;
  SDL_JoystickDetachVirtual(DeviceIndex(pad->joystick));
  SDL_JoystickClose(pad->joystick);
  pad->joystick = nullptr;
}

void SetButton(int handle, int button, bool down) {
  if (Pad* pad = Find(handle)) SDL_JoystickSetVirtualButton(pad->joystick, button, down ? 1 : 0);
}

void SetAxis(int handle, int axis, int16_t value) {
  if (Pad* pad = Find(handle)) SDL_JoystickSetVirtualAxis(pad->joystick, axis, value);
}

std::string Guid(int handle) {
  Pad* pad = Find(handle);
  if (!pad) return {};
  char text[33];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pad->joystick), text, sizeof text);
  return text;
}

Motors Rumbles(int handle) {
  Pad* pad = Find(handle);
  return pad ? pad->motors : Motors{};
}

void DetachAll() {
  for (size_t handle = 0; handle < pads.size(); ++handle) Detach(int(handle));
  pads.clear();
  if (started) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  started = false;
}

}  // namespace platform::joystick::test_pad
