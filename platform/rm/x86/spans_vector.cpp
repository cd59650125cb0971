// The fast spans for 5-6-5 targets: eight pixels at a time in the compiler's
// generic vectors, compiled once for SSE2, which every x86-64 processor runs,
// and once more for AVX2 where the processor has it, the choice made at run
// time. Lane by lane they compute the plain routine's formulas with
// the same integer steps and floating-point operations, so they give its
// pixels exactly; a perspective-correct block of eight pixels takes one
// vector division.
#include <cstring>

#include "platform/rm/spans.h"

// The vectors never cross a call that is not inlined, so no calling convention matters.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wpsabi"
#elif defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace rm::spans {
namespace {

constexpr int kLanes = 8;
using I32 = int32_t __attribute__((vector_size(32)));
using U32 = uint32_t __attribute__((vector_size(32)));
using U16 = uint16_t __attribute__((vector_size(16)));
using F32 = float __attribute__((vector_size(32)));

#define SPANS_INLINE inline __attribute__((always_inline))

// Comparisons give -1 or 0 per lane; a lane of mask picks a's lane where set.
SPANS_INLINE I32 Select(I32 mask, I32 a, I32 b) { return mask != 0 ? a : b; }
SPANS_INLINE I32 Clamp(I32 v, int32_t low, int32_t high) {
  const I32 lows = I32{} + low, highs = I32{} + high;
  v = v < lows ? lows : v;
  return v > highs ? highs : v;
}
SPANS_INLINE bool Any(I32 mask) {
  uint64_t words[4];
  std::memcpy(words, &mask, sizeof words);
  return (words[0] | words[1] | words[2] | words[3]) != 0;
}
// start + lane step for the eight lanes, wrapping.
SPANS_INLINE I32 Lanes(int32_t start, int32_t step) {
  const U32 lane = {0, 1, 2, 3, 4, 5, 6, 7};
  return I32(uint32_t(start) + lane * uint32_t(step));
}
SPANS_INLINE I32 Advance(I32 v, int32_t step) {
  return I32(U32(v) + uint32_t(step) * uint32_t(kLanes));
}

// Loads 16-bit values widened: eight where the row has room for them
// (lanes past the span are written back as they were), else only n.
SPANS_INLINE I32 Load(const uint16_t* p, int n, bool room) {
  U16 v{};
  if (room)
    std::memcpy(&v, p, sizeof v);
  else
    for (int i = 0; i < n; ++i) v[i] = p[i];
  return __builtin_convertvector(v, I32);
}
SPANS_INLINE void Store(uint16_t* p, I32 v, int n, bool room) {
  const U16 narrow = __builtin_convertvector(v, U16);
  if (room)
    std::memcpy(p, &narrow, sizeof narrow);
  else
    for (int i = 0; i < n; ++i) p[i] = narrow[i];
}

// A channel as an 8-bit value, as Byte() in spans.h: t is the texel channel 0..255.
template <bool kTextured>
SPANS_INLINE I32 Byte(I32 c, I32 t) {
  U32 m = U32(Clamp(c, 0, kColorOne - 1));
  if constexpr (kTextured) m = (m * U32(t * 257 + (t >> 7))) >> 16;
  return I32((m * 255u + (1u << 15)) >> 16);
}

int Log2(int n) {
  int bits = 0;
  while ((1 << bits) < n) ++bits;
  return bits;
}

// floor(v) held inside the range of int, as the plain routine rounds texels.
SPANS_INLINE I32 Floor(F32 v) {
  const F32 low = F32{} - 1e9f, high = F32{} + 1e9f;
  v = (F32)Select(v < low, (I32)low, (I32)v);
  v = (F32)Select(v > high, (I32)high, (I32)v);
  const I32 i = __builtin_convertvector(v, I32);
  return i + (__builtin_convertvector(i, F32) > v);  // a true comparison is -1
}

// One span; shift_w is log2 of the texture's width.
template <bool kSmooth, bool kTextured, bool kPerspective>
SPANS_INLINE void Span565(const Setup& s, const Span& span, int shift_w) {
  const RasterTexture& tex = s.texture;
  const int32_t wmask = tex.width - 1, hmask = tex.height - 1;
  uint16_t* zrow = s.target->depth + span.y * s.target->depth_pitch;
  uint16_t* row = s.target->pixels.Row16(span.y);
  const int width = s.target->pixels.width;  // the depth rows are as long
  const I32 lane = {0, 1, 2, 3, 4, 5, 6, 7};
  I32 z = Lanes(span.z, s.dz), r = Lanes(span.r, s.dr), g = Lanes(span.g, s.dg),
      b = Lanes(span.b, s.db), u = Lanes(span.u, s.du), v = Lanes(span.v, s.dv);
  const I32 flat_r = I32{} + s.flat_r, flat_g = I32{} + s.flat_g, flat_b = I32{} + s.flat_b;
  for (int x = span.x_begin, k = 0; x < span.x_end; x += kLanes, k += kLanes) {
    const int n = span.x_end - x < kLanes ? span.x_end - x : kLanes;
    const bool room = x + kLanes <= width;
    const I32 depth = Clamp((z + (1 << (kDepthBits - 1))) >> kDepthBits, 0, 65535);
    const I32 stored = Load(zrow + x, n, room);
    I32 pass = (depth <= stored) & (lane < n);
    if (Any(pass)) {
      I32 texel = I32{} + 0xFFFFFF;
      if constexpr (kTextured) {
        I32 tu = u >> kTexelBits, tv = v >> kTexelBits;
        if constexpr (kPerspective) {
          const F32 at = __builtin_convertvector(lane + k, F32);
          const F32 to_w = 1.0f / (span.w + s.dw * at);
          tu = Floor((span.tu + s.dtu * at) * to_w), tv = Floor((span.tv + s.dtv * at) * to_w);
        }
        const I32 index = ((tv & hmask) << shift_w) | (tu & wmask);
        for (int i = 0; i < kLanes; ++i) texel[i] = int32_t(tex.texels[index[i]]);
        if (tex.transparent) pass &= texel != int32_t(tex.key);
      }
      const I32 red = Byte<kTextured>(kSmooth ? r : flat_r, (texel >> 16) & 0xFF) >> 3;
      const I32 green = Byte<kTextured>(kSmooth ? g : flat_g, (texel >> 8) & 0xFF) >> 2;
      const I32 blue = Byte<kTextured>(kSmooth ? b : flat_b, texel & 0xFF) >> 3;
      const I32 value = (red << 11) | (green << 5) | blue;
      Store(zrow + x, Select(pass, depth, stored), n, room);
      Store(row + x, Select(pass, value, Load(row + x, n, room)), n, room);
    }
    z = Advance(z, s.dz);
    if constexpr (kSmooth) r = Advance(r, s.dr), g = Advance(g, s.dg), b = Advance(b, s.db);
    if constexpr (kTextured && !kPerspective) u = Advance(u, s.du), v = Advance(v, s.dv);
  }
}

// The eight kinds of fill, indexed smooth * 4 + textured * 2 + perspective.
template <template <bool, bool, bool> class Body>
constexpr Routine kKinds[8] = {Body<false, false, false>::Run, Body<false, false, true>::Run,
                               Body<false, true, false>::Run,  Body<false, true, true>::Run,
                               Body<true, false, false>::Run,  Body<true, false, true>::Run,
                               Body<true, true, false>::Run,   Body<true, true, true>::Run};

template <bool kSmooth, bool kTextured, bool kPerspective>
struct Sse2 {
  __attribute__((target("sse2"))) static void Run(const Setup& s) {
    const int shift_w = kTextured ? Log2(s.texture.width) : 0;
    ForEachSpan(
        s, [&](const Span& span) { Span565<kSmooth, kTextured, kPerspective>(s, span, shift_w); });
  }
};

template <bool kSmooth, bool kTextured, bool kPerspective>
struct Avx2 {
  __attribute__((target("avx2"))) static void Run(const Setup& s) {
    const int shift_w = kTextured ? Log2(s.texture.width) : 0;
    ForEachSpan(
        s, [&](const Span& span) { Span565<kSmooth, kTextured, kPerspective>(s, span, shift_w); });
  }
};

bool HasAvx2() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

Routine Fast(const Setup& s) {
  if (s.target->pixels.format != platform::kFormat565 ||
      (s.textured && !(IsPowerOfTwo(s.texture.width) && IsPowerOfTwo(s.texture.height))))
    return nullptr;
  static const Routine* const kinds = HasAvx2() ? kKinds<Avx2> : kKinds<Sse2>;
  return kinds[(s.smooth ? 4 : 0) + (s.textured ? 2 : 0) + (s.perspective ? 1 : 0)];
}

}  // namespace rm::spans
