// Display faults on demand, for the headless backend and the tests: a second
// driver with 3D hardware, refused modes and surfaces, lost surfaces, locks
// that report the surface as still drawing, and the 16-bit pixel layout.
#pragma once
#include "platform/pixels.h"

namespace platform::display_faults {

void AddSecondaryDriver();   // enumeration offers a second driver with 3D and texture caps
void RefuseDepth(int bits);  // SetDisplayMode at this depth is refused
void Use16BitFormat(const PixelFormat& format);  // 16-bit surfaces get this layout (5-6-5 or 5-5-5)
void FailDisplayCreation();                      // Display::Create answers null
void FailCooperativeLevel();                     // SetCooperativeLevel is refused
void FailSurfaceCreation(int nth);  // the nth CreateSurface from now on fails (1: the next)
void StillDrawingLocks(int count);  // the next `count` locks answer kStillDrawing
void LoseAllSurfaces();             // every display loses its surfaces now
void TakeDisplayAway(bool away);    // while away, Restore answers kSurfaceLost
void Reset();                       // no faults

}  // namespace platform::display_faults
