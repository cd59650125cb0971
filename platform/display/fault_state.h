// The fault switches of faults.h as the display engine reads them.
#pragma once
#include "platform/pixels.h"

namespace platform::display_faults {

struct State {
  bool secondary_driver = false;
  uint64_t refused_depths = 0;  // bit n set: depth n refused (n up to 32)
  PixelFormat format16 = kFormat565;
  bool fail_display = false;
  bool fail_cooperative = false;
  int fail_surface_countdown = 0;
  int still_drawing_locks = 0;
  bool away = false;
};

State& Current();             // the switches now in force
bool DepthRefused(int bits);  // true when a display mode of this depth is to be refused
bool SurfaceCreationFails();  // counts one creation down
void LoseEverySurface();      // every live display loses its surfaces (display.cpp)

}  // namespace platform::display_faults
