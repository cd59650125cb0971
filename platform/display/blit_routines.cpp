// Fast blits: plain row copies, and the widest keyed copy on offer.
#include "platform/display/blit_routines.h"

#include <cstring>

namespace platform::blit_routines {

namespace {

BlitRoutine Widest(int bytes_per_pixel) {
  const std::vector<BlitRoutine> routines = UsableKeyedRoutines(bytes_per_pixel);
  return routines.empty() ? ReferenceBlit : routines.back();
}

}  // namespace

void CopyRows(const BlitJob& job) {
  const size_t row = size_t(job.width) * size_t(job.bytes_per_pixel);
  for (int y = 0; y < job.height; ++y)
    std::memcpy(job.dst + size_t(y) * job.dst_pitch, job.src + size_t(y) * job.src_pitch, row);
}

BlitRoutine Keyed16() {
  static const BlitRoutine routine = Widest(2);
  return routine;
}
BlitRoutine Keyed32() {
  static const BlitRoutine routine = Widest(4);
  return routine;
}

#ifndef SKYFANG_X86_SIMD
// Without vector routines (another processor, or SIMD turned off in the
// build) every keyed copy is the reference routine.
std::vector<BlitRoutine> UsableKeyedRoutines(int) { return {}; }
#endif

}  // namespace platform::blit_routines
