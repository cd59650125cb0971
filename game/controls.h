// Input state shared by the title and the play states.
#pragma once

#include <cstdint>

extern int32_t KeyLatch;    // 1 after Escape or a menu key acted, until a frame without one
extern int32_t JoyX, JoyY;  // joystick 0 direction, -1, 0 or +1; left as is when it does not answer
