// SSE2 keyed copies, which every x86-64 processor runs.
#include <immintrin.h>

#define BLIT_TARGET __attribute__((target("sse2")))

#include "platform/display/x86/blit_keyed.h"
#include "platform/display/x86/vector_blits.h"

namespace platform::blit_routines::x86 {

namespace {

struct Sse2x16 {
  using Vec = __m128i;
  BLIT_TARGET static Vec Splat(uint32_t v) { return _mm_set1_epi16(short(v)); }
  BLIT_TARGET static Vec Load(const void* p) { return _mm_loadu_si128(static_cast<const Vec*>(p)); }
  BLIT_TARGET static void Store(void* p, Vec v) { _mm_storeu_si128(static_cast<Vec*>(p), v); }
  BLIT_TARGET static Vec Equal(Vec v, Vec key) { return _mm_cmpeq_epi16(v, key); }
  BLIT_TARGET static Vec KeyMask(Vec v, Vec low, Vec range) {
    return _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, low), range), _mm_setzero_si128());
  }
  static constexpr int kAllBits = 0xFFFF;
  static constexpr bool kGrouped = true;
  BLIT_TARGET static int Bits(Vec m) { return _mm_movemask_epi8(m); }
  BLIT_TARGET static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
  BLIT_TARGET static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
  BLIT_TARGET static Vec Select(Vec m, Vec a, Vec b) {
    return _mm_or_si128(_mm_and_si128(m, a), _mm_andnot_si128(m, b));
  }
  BLIT_TARGET static void Merge(uint16_t* d, Vec v, Vec key) { BlendMerge<Sse2x16>(d, v, key); }
};

struct Sse2x32 : Sse2x16 {
  BLIT_TARGET static Vec Splat(uint32_t v) { return _mm_set1_epi32(int(v)); }
  BLIT_TARGET static Vec Equal(Vec v, Vec key) { return _mm_cmpeq_epi32(v, key); }
  // Unsigned v - low <= range, by flipping the sign bit.
  BLIT_TARGET static Vec KeyMask(Vec v, Vec low, Vec range) {
    const Vec sign = _mm_set1_epi32(int(0x80000000u));
    const Vec over =
        _mm_cmpgt_epi32(_mm_xor_si128(_mm_sub_epi32(v, low), sign), _mm_xor_si128(range, sign));
    return _mm_xor_si128(over, _mm_set1_epi32(-1));
  }
  BLIT_TARGET static void Merge(uint32_t* d, Vec v, Vec key) { BlendMerge<Sse2x32>(d, v, key); }
};

}  // namespace

BLIT_TARGET void Keyed16Sse2(const BlitJob& job) { KeyedRows<Sse2x16, uint16_t>(job); }
BLIT_TARGET void Keyed32Sse2(const BlitJob& job) { KeyedRows<Sse2x32, uint32_t>(job); }

}  // namespace platform::blit_routines::x86
