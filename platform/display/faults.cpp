#include "platform/display/faults.h"

#include "platform/display/fault_state.h"

namespace platform::display_faults {

State& Current() {
  static State state;
  return state;
}

bool DepthRefused(int bits) {
  return bits >= 0 && bits <= 32 && (Current().refused_depths >> bits & 1);
}

bool SurfaceCreationFails() {
  int& countdown = Current().fail_surface_countdown;
  return countdown > 0 && --countdown == 0;
}

void AddSecondaryDriver() { Current().secondary_driver = true; }
void RefuseDepth(int bits) {
  if (bits >= 0 && bits <= 32) Current().refused_depths |= uint64_t{1} << bits;
}
void Use16BitFormat(const PixelFormat& format) { Current().format16 = format; }
void FailDisplayCreation() { Current().fail_display = true; }
void FailCooperativeLevel() { Current().fail_cooperative = true; }
void FailSurfaceCreation(int nth) { Current().fail_surface_countdown = nth; }
void StillDrawingLocks(int count) { Current().still_drawing_locks = count; }
void LoseAllSurfaces() { LoseEverySurface(); }
void TakeDisplayAway(bool away) {
  Current().away = away;
  if (away) LoseEverySurface();
}
void Reset() { Current() = State{}; }

}  // namespace platform::display_faults
