// Fast blits: plain row copies, the SSE2 keyed copies every x86-64 processor
// runs, and the choice of the widest keyed copy the processor offers.
#include "platform/display/blit_routines.h"

#include <immintrin.h>

#include <cstring>

#include "platform/display/blit_keyed.h"

namespace platform::blit_routines {

namespace {

struct Sse2x16 {
  using Vec = __m128i;
  static Vec Splat(uint32_t v) { return _mm_set1_epi16(short(v)); }
  static Vec Load(const void* p) { return _mm_loadu_si128(static_cast<const Vec*>(p)); }
  static void Store(void* p, Vec v) { _mm_storeu_si128(static_cast<Vec*>(p), v); }
  static Vec Equal(Vec v, Vec key) { return _mm_cmpeq_epi16(v, key); }
  static Vec KeyMask(Vec v, Vec low, Vec range) {
    return _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, low), range), _mm_setzero_si128());
  }
  static constexpr int kAllBits = 0xFFFF;
  static constexpr bool kGrouped = true;
  static int Bits(Vec m) { return _mm_movemask_epi8(m); }
  static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
  static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
  static Vec Select(Vec m, Vec a, Vec b) {
    return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
  }
  static void Merge(uint16_t* d, Vec v, Vec key) { BlendMerge<Sse2x16>(d, v, key); }
};

struct Sse2x32 : Sse2x16 {
  static Vec Splat(uint32_t v) { return _mm_set1_epi32(int(v)); }
  static Vec Equal(Vec v, Vec key) { return _mm_cmpeq_epi32(v, key); }
  static Vec KeyMask(Vec v, Vec low,
                     Vec range) {  // unsigned v - low <= range, by flipping the sign bit
    const Vec sign = _mm_set1_epi32(int(0x80000000u));
    const Vec over =
        _mm_cmpgt_epi32(_mm_xor_si128(_mm_sub_epi32(v, low), sign), _mm_xor_si128(range, sign));
    return _mm_xor_si128(over, _mm_set1_epi32(-1));
  }
  static void Merge(uint32_t* d, Vec v, Vec key) { BlendMerge<Sse2x32>(d, v, key); }
};

void Keyed16Sse2(const BlitJob& job) { KeyedRows<Sse2x16, uint16_t>(job); }
void Keyed32Sse2(const BlitJob& job) { KeyedRows<Sse2x32, uint32_t>(job); }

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

void CopyRows(const BlitJob& job) {
  const size_t row = size_t(job.width) * size_t(job.bytes_per_pixel);
  for (int y = 0; y < job.height; ++y)
    std::memcpy(job.dst + size_t(y) * job.dst_pitch, job.src + size_t(y) * job.src_pitch, row);
}

std::vector<BlitRoutine> UsableKeyedRoutines(int bytes_per_pixel) {
  const bool wide = bytes_per_pixel == 4;
  std::vector<BlitRoutine> routines = {wide ? Keyed32Sse2 : Keyed16Sse2};
  if (HasAvx2()) routines.push_back(wide ? Keyed32Avx2 : Keyed16Avx2);
  if (HasAvx512()) routines.push_back(wide ? Keyed32Avx512 : Keyed16Avx512);
  return routines;
}

BlitRoutine Keyed16() {
  return HasAvx512() ? Keyed16Avx512 : HasAvx2() ? Keyed16Avx2 : Keyed16Sse2;
}
BlitRoutine Keyed32() {
  return HasAvx512() ? Keyed32Avx512 : HasAvx2() ? Keyed32Avx2 : Keyed32Sse2;
}

}  // namespace platform::blit_routines
