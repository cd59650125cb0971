// AVX-512 keyed copies: the key test gives a lane mask and a masked store
// writes only the lanes that are not key, so the destination is never read.
#include <immintrin.h>

#define BLIT_TARGET __attribute__((target("avx512f,avx512bw")))

#include "platform/display/x86/blit_keyed.h"
#include "platform/display/x86/vector_blits.h"

namespace platform::blit_routines::x86 {

namespace {

struct Avx512x16 {
  using Vec = __m512i;
  static constexpr bool kGrouped = false;  // a masked store per vector needs no groups
  BLIT_TARGET static Vec Splat(uint32_t v) { return _mm512_set1_epi16(short(v)); }
  BLIT_TARGET static Vec Load(const void* p) { return _mm512_loadu_si512(p); }
  BLIT_TARGET static __mmask32 Equal(Vec v, Vec key) { return _mm512_cmpeq_epi16_mask(v, key); }
  BLIT_TARGET static __mmask32 KeyMask(Vec v, Vec low, Vec range) {
    return _mm512_cmple_epu16_mask(_mm512_sub_epi16(v, low), range);
  }
  BLIT_TARGET static void Merge(uint16_t* d, Vec v, __mmask32 key) {
    _mm512_mask_storeu_epi16(d, ~key, v);
  }
};

struct Avx512x32 : Avx512x16 {
  BLIT_TARGET static Vec Splat(uint32_t v) { return _mm512_set1_epi32(int(v)); }
  BLIT_TARGET static __mmask16 Equal(Vec v, Vec key) { return _mm512_cmpeq_epi32_mask(v, key); }
  BLIT_TARGET static __mmask16 KeyMask(Vec v, Vec low, Vec range) {
    return _mm512_cmple_epu32_mask(_mm512_sub_epi32(v, low), range);
  }
  BLIT_TARGET static void Merge(uint32_t* d, Vec v, __mmask16 key) {
    _mm512_mask_storeu_epi32(d, __mmask16(~key), v);
  }
};

}  // namespace

BLIT_TARGET void Keyed16Avx512(const BlitJob& job) { KeyedRows<Avx512x16, uint16_t>(job); }
BLIT_TARGET void Keyed32Avx512(const BlitJob& job) { KeyedRows<Avx512x32, uint32_t>(job); }

}  // namespace platform::blit_routines::x86
