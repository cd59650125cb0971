// The pads SDL sees: each device keeps the pad number (slot) it took for as
// long as it stays plugged in, and a device plugged in later takes the lowest
// free one. Game controllers are known by SDL's own mapping database, then a
// mapping file, then SDL_GAMECONTROLLERCONFIG, the last one naming a device
// winning; other devices are read as plain joysticks.
#pragma once
#include <cstdint>
#include <string>

#include "platform/joystick/joystick.h"

namespace platform::joystick::sdl {

bool Read(int pad, Reading& out);  // false: no device in that slot
void Rescan();                     // every slot closed and filled again
void UseMappingFile(const std::string& path);
bool Rumble(int pad, float low, float high, uint32_t ms);  // false: no device, or none that can
void Reset();  // every slot closed, the mapping file forgotten, SDL's joysticks quit

}  // namespace platform::joystick::sdl
