// The play states: one frame of a stage in the easy or the standard control
// scheme, from the intro through the waves and the boss to the fly-off.
#pragma once

extern float ShotTimer;  // centiseconds since the last shot; never reset

void PlayEasy();       // state 2: arrow keys move the ship, the camera slides along
void PlayStandard();   // state 3: left/right roll, up/down thrust along the rolled up axis
void ResetPlayKeys();  // both schemes' polled keys up, as at program start
