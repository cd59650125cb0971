// The keyed routines an x86-64 processor can run: SSE2 always, AVX2 and
// AVX-512 where the processor reports them.
#include "platform/display/blit_routines.h"
#include "platform/display/x86/vector_blits.h"

#ifndef __x86_64__
#error "the x86-64 vector routines are built for an x86-64 processor only"
#endif

namespace platform::blit_routines {

namespace {

bool HasAvx2() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}

bool HasAvx512() {
  static const bool avx512 =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return avx512;
}

}  // namespace

std::vector<BlitRoutine> UsableKeyedRoutines(int bytes_per_pixel) {
  if (bytes_per_pixel != 2 && bytes_per_pixel != 4) return {};
  const bool wide = bytes_per_pixel == 4;
  std::vector<BlitRoutine> routines = {wide ? x86::Keyed32Sse2 : x86::Keyed16Sse2};
  if (HasAvx2()) routines.push_back(wide ? x86::Keyed32Avx2 : x86::Keyed16Avx2);
  if (HasAvx512()) routines.push_back(wide ? x86::Keyed32Avx512 : x86::Keyed16Avx512);
  return routines;
}

}  // namespace platform::blit_routines
