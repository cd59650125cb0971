// Joystick reads for pads 0 and 1: SDL joysticks and game controllers, or
// scripted pads that take a device's place (the only kind when headless).
#pragma once
#include <cstdint>
#include <string>

namespace platform::joystick {

inline constexpr int kPads = 2;

struct Reading {
  uint32_t x = 0, y = 0;  // 0..65535 per axis, rest near the middle
  uint32_t buttons = 0;   // bit b-1 set while button b is down
};

// Reads a pad now; false when none answers (no device, unplugged, headless without a script).
bool Read(int pad, Reading& out);
void Rescan();  // looks for devices again, as after a configuration change
// A device plugged in later takes the lowest pad number free, and keeps its
// number while it stays plugged in; the others keep theirs when one goes.
// A game controller reports A as button 1, B as 2, X as 3, Start as 4, Y as 5,
// Back as 6, the shoulders as 7 and 8; its D-pad pushes the axes to their ends.

// Game controller mappings read from this file (gamecontrollerdb.txt lines)
// over SDL's own database, with SDL_GAMECONTROLLERCONFIG over both.
void UseMappingFile(const std::string& path);

// Shakes the pad for a while, each motor 0..1 (low and high frequency);
// false where the pad cannot.
bool Rumble(int pad, float low, float high, uint32_t milliseconds);

struct RumbleRequest {
  float low = 0, high = 0;
  uint32_t milliseconds = 0;
  int count = 0;  // rumbles asked of the pad so far
};

void SetVirtualConnected(int pad, bool connected);     // a scripted pad appears (centred) or goes
void SetVirtualAxes(int pad, uint32_t x, uint32_t y);  // its stick position, 0..65535 (connects it)
void SetVirtualButton(int pad, int button, bool down);  // its button 1..32 (connects it)
RumbleRequest VirtualRumble(int pad);  // the last rumble asked of the scripted pad (it can)

// Every pad, scripted or SDL's, closed, the mapping file forgotten and SDL's joysticks quit:
// as at program start. Safe when nothing was started.
void ResetState();

}  // namespace platform::joystick
