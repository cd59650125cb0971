#include "platform/joystick/sdl_pads.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>

#include "platform/diagnostics.h"

namespace platform::joystick::sdl {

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

struct Device {
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;  // the controller's own, or a plain joystick
  SDL_JoystickID id = -1;
};

std::array<Device, kPads> devices;
int devices_seen = -1;  // joystick count at the last look
std::string mapping_file;
// Whether SDL's joysticks have been tried since the program (or the last reset) began, and
// whether they run.
std::optional<bool> started;

// The mappings beyond SDL's own, in rising order of precedence. SDL reads
// SDL_GAMECONTROLLERCONFIG when it starts; adding it again after the file
// lets it win over the file as well.
void AddMappings() {
  if (!mapping_file.empty()) SDL_GameControllerAddMappingsFromFile(mapping_file.c_str());
  const char* config = SDL_getenv("SDL_GAMECONTROLLERCONFIG");
  std::istringstream lines(config ? config : "");
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) SDL_GameControllerAddMapping(line.c_str());
}

// SDL's joysticks, started on first use; false when they cannot be.
bool Started() {
  if (started) return *started;
  started = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
  if (!*started) {
    Debug("SDL joysticks: %s", SDL_GetError());
    return false;
  }
  AddMappings();
  return true;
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

void Close(Device& d) {
  if (d.controller)
    SDL_GameControllerClose(d.controller);
  else if (d.joystick)
    SDL_JoystickClose(d.joystick);
  d = Device{};
}

bool Open(int index, Device& d) {
  if (SDL_IsGameController(index) && (d.controller = SDL_GameControllerOpen(index)))
    d.joystick = SDL_GameControllerGetJoystick(d.controller);
  else
    d.joystick = SDL_JoystickOpen(index);
  if (!d.joystick) {
    Debug("SDL_JoystickOpen(%d): %s", index, SDL_GetError());
    return false;
  }
  d.id = SDL_JoystickInstanceID(d.joystick);
  return true;
}

bool InASlot(SDL_JoystickID id) {
  return std::any_of(devices.begin(), devices.end(),
                     [id](const Device& d) { return d.joystick && d.id == id; });
}

// Unplugged devices leave their slots; devices in none take the free ones in order.
void UpdateSlots() {
  for (Device& d : devices)
    if (d.joystick && !SDL_JoystickGetAttached(d.joystick)) Close(d);
  devices_seen = SDL_NumJoysticks();
  for (int i = 0; i < devices_seen; ++i) {
    if (InASlot(SDL_JoystickGetDeviceInstanceID(i))) continue;
    auto free = std::find_if(devices.begin(), devices.end(),
                             [](const Device& d) { return d.joystick == nullptr; });
    if (free == devices.end()) return;
    Open(i, *free);
  }
}

bool SlotsChanged() {
  return devices_seen != SDL_NumJoysticks() ||
         std::any_of(devices.begin(), devices.end(), [](const Device& d) {
           return d.joystick && !SDL_JoystickGetAttached(d.joystick);
         });
}

}  // namespace

bool Read(int pad, Reading& out) {
  if (!Started()) return false;
  SDL_JoystickUpdate();
  if (SlotsChanged()) UpdateSlots();
  const Device& d = devices[pad];
  if (!d.joystick) return false;
  out = d.controller ? ReadController(d.controller) : ReadJoystick(d.joystick);
  return true;
}

void Rescan() {
  if (!Started()) return;
  for (Device& d : devices) Close(d);
  UpdateSlots();
}

void Reset() {
  for (Device& d : devices) Close(d);
  devices_seen = -1;
  mapping_file.clear();
  if (started.value_or(false)) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  started.reset();
}

void UseMappingFile(const std::string& path) {
  mapping_file = path;
  if (!started.value_or(false)) return;  // read when SDL's joysticks start
  AddMappings();
  Rescan();  // a device that has just become a game controller is opened as one
}

bool Rumble(int pad, float low, float high, uint32_t ms) {
  if (!Started()) return false;
  const Device& d = devices[pad];
  if (!d.joystick) return false;
  auto motor = [](float strength) { return Uint16(std::clamp(strength, 0.0f, 1.0f) * 65535.0f); };
  return SDL_JoystickRumble(d.joystick, motor(low), motor(high), ms) == 0;
}

}  // namespace platform::joystick::sdl
