// The fast blit routines, chosen once for the build and the processor the
// program runs on.
#pragma once
#include <vector>

#include "platform/display/blitter.h"

namespace platform::blit_routines {

void CopyRows(const BlitJob& job);  // opaque copy of any pixel size
BlitRoutine Keyed16();  // widest keyed copy of 16-bit pixels offered; else the reference routine
BlitRoutine Keyed32();  // the same for 32-bit pixels

// Every vector keyed routine for pixels of this size that the build holds and
// the processor can run, widest last; none in a build without vector
// routines. The tests hold each of them against the reference routine.
std::vector<BlitRoutine> UsableKeyedRoutines(int bytes_per_pixel);

}  // namespace platform::blit_routines
