// Pads made inside SDL for the tests: SDL takes them for devices plugged in,
// so the tests reach the same device code as real pads do.
#pragma once
#include <cstdint>
#include <string>

namespace platform::joystick::test_pad {

// A game controller's buttons, in SDL's order.
enum Button {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  kButtons
};

struct Shape {
  bool controller =
      true;            // a game controller SDL knows; else a plain joystick of 2 axes, 8 buttons
  bool rumble = true;  // it has motors
  uint16_t vendor = 0, product = 0;  // the USB ids its mapping GUID holds
};

struct Motors {
  uint16_t low = 0, high = 0;
  int count = 0;  // rumbles it has been asked for
};

int Attach(const Shape& shape);                     // plugs one in: its handle, or -1
void Detach(int handle);                            // unplugs it
void SetButton(int handle, int button, bool down);  // a Button, or a plain joystick's 0..7
void SetAxis(int handle, int axis, int16_t value);  // 0 x, 1 y; -32768..32767
std::string Guid(int handle);                       // as a mapping line names it
Motors Rumbles(int handle);
void DetachAll();  // unplugs every pad made here and lets SDL's joysticks go, as at program start

}  // namespace platform::joystick::test_pad
