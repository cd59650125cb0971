// AVX2 keyed copies, compiled for AVX2 and used only where the processor has it.
#include <immintrin.h>

#define BLIT_TARGET __attribute__((target("avx2")))

#include "platform/display/x86/blit_keyed.h"
#include "platform/display/x86/vector_blits.h"

namespace platform::blit_routines::x86 {

namespace {

struct Avx2x16 {
  using Vec = __m256i;
  BLIT_TARGET static Vec Splat(uint32_t v) { return _mm256_set1_epi16(short(v)); }
  BLIT_TARGET static Vec Load(const void* p) {
    return _mm256_loadu_si256(static_cast<const Vec*>(p));
  }
  BLIT_TARGET static void Store(void* p, Vec v) { _mm256_storeu_si256(static_cast<Vec*>(p), v); }
  BLIT_TARGET static Vec Equal(Vec v, Vec key) { return _mm256_cmpeq_epi16(v, key); }
  BLIT_TARGET static Vec KeyMask(Vec v, Vec low, Vec range) {
    return _mm256_cmpeq_epi16(_mm256_subs_epu16(_mm256_sub_epi16(v, low), range),
                              _mm256_setzero_si256());
  }
  static constexpr int kAllBits = -1;
  static constexpr bool kGrouped = true;
  BLIT_TARGET static int Bits(Vec m) { return _mm256_movemask_epi8(m); }
  BLIT_TARGET static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
  BLIT_TARGET static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
  BLIT_TARGET static Vec Select(Vec m, Vec a, Vec b) { return _mm256_blendv_epi8(b, a, m); }
  BLIT_TARGET static void Merge(uint16_t* d, Vec v, Vec key) { BlendMerge<Avx2x16>(d, v, key); }
};

struct Avx2x32 : Avx2x16 {
  BLIT_TARGET static Vec Splat(uint32_t v) { return _mm256_set1_epi32(int(v)); }
  BLIT_TARGET static Vec Equal(Vec v, Vec key) { return _mm256_cmpeq_epi32(v, key); }
  BLIT_TARGET static Vec KeyMask(Vec v, Vec low, Vec range) {
    const Vec sign = _mm256_set1_epi32(int(0x80000000u));
    const Vec over = _mm256_cmpgt_epi32(_mm256_xor_si256(_mm256_sub_epi32(v, low), sign),
                                        _mm256_xor_si256(range, sign));
    return _mm256_xor_si256(over, _mm256_set1_epi32(-1));
  }
  BLIT_TARGET static void Merge(uint32_t* d, Vec v, Vec key) { BlendMerge<Avx2x32>(d, v, key); }
};

}  // namespace

BLIT_TARGET void Keyed16Avx2(const BlitJob& job) { KeyedRows<Avx2x16, uint16_t>(job); }
BLIT_TARGET void Keyed32Avx2(const BlitJob& job) { KeyedRows<Avx2x32, uint32_t>(job); }

}  // namespace platform::blit_routines::x86
