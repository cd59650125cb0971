// The fast blit routines, chosen once for the processor the program runs on.
#pragma once
#include <vector>

#include "platform/display/blitter.h"

namespace platform::blit_routines {

void CopyRows(const BlitJob& job);  // opaque copy of any pixel size
BlitRoutine Keyed16();              // keyed copy of 16-bit pixels (AVX-512, AVX2 or SSE2)
BlitRoutine Keyed32();              // keyed copy of 32-bit pixels (AVX-512, AVX2 or SSE2)

// Every keyed routine for pixels of this size that the processor can run,
// widest last; the tests hold each of them against the reference routine.
std::vector<BlitRoutine> UsableKeyedRoutines(int bytes_per_pixel);

void Keyed16Avx2(const BlitJob& job);  // only where the processor has AVX2
void Keyed32Avx2(const BlitJob& job);
void Keyed16Avx512(const BlitJob& job);  // only where it has AVX-512 F and BW
void Keyed32Avx512(const BlitJob& job);

}  // namespace platform::blit_routines
