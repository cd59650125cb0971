// The keyed copy shared by the vector routines: `Ops` supplies the vector
// type and operations, so one body serves SSE2, AVX2 and AVX-512. A file
// includes it after defining BLIT_TARGET as the target attribute of its
// instruction set, which every function here carries; the contents have
// internal linkage, so each file compiles its own copy for its own set.
#pragma once
#include "platform/display/blitter.h"

#ifndef BLIT_TARGET
#error "define BLIT_TARGET before including blit_keyed.h"
#endif

namespace platform::blit_routines::x86 {
namespace {

// A keyed copy compares a block of source pixels with the key range at once
// and merges the block into the destination where it is not key. The range
// test is unsigned: v - low <= high - low.
BLIT_TARGET inline bool InRange(uint32_t v, const BlitJob& job) {
  return v - job.key_low <= job.key_high - job.key_low;
}

template <typename Pixel>
BLIT_TARGET inline void KeyedTail(const Pixel* s, Pixel* d, int from, int to, const BlitJob& job) {
  for (int x = from; x < to; ++x)
    if (!InRange(s[x], job)) d[x] = s[x];
}

// Merge for instruction sets without masked stores, four vectors at a time:
// a group that is all key is skipped, one without key is stored without
// reading the destination, and the others are blended with it. Deciding per
// group rather than per vector keeps the branch predictable where key and
// picture alternate in runs, as in a rendered scene.
template <typename Ops, typename Pixel, typename Key>
BLIT_TARGET inline void BlendGroup(const Pixel* s, Pixel* d, const Key& is_key) {
  using Vec = typename Ops::Vec;
  constexpr int kLanes = int(sizeof(Vec) / sizeof(Pixel));
  const Vec v0 = Ops::Load(s), v1 = Ops::Load(s + kLanes), v2 = Ops::Load(s + 2 * kLanes),
            v3 = Ops::Load(s + 3 * kLanes);
  const Vec k0 = is_key(v0), k1 = is_key(v1), k2 = is_key(v2), k3 = is_key(v3);
  if (Ops::Bits(Ops::And(Ops::And(k0, k1), Ops::And(k2, k3))) == Ops::kAllBits) return;
  if (Ops::Bits(Ops::Or(Ops::Or(k0, k1), Ops::Or(k2, k3))) == 0) {
    Ops::Store(d, v0), Ops::Store(d + kLanes, v1);
    Ops::Store(d + 2 * kLanes, v2), Ops::Store(d + 3 * kLanes, v3);
    return;
  }
  Ops::Store(d, Ops::Select(k0, Ops::Load(d), v0));
  Ops::Store(d + kLanes, Ops::Select(k1, Ops::Load(d + kLanes), v1));
  Ops::Store(d + 2 * kLanes, Ops::Select(k2, Ops::Load(d + 2 * kLanes), v2));
  Ops::Store(d + 3 * kLanes, Ops::Select(k3, Ops::Load(d + 3 * kLanes), v3));
}

// One vector of a row's end, for instruction sets without masked stores.
template <typename Ops, typename Pixel, typename Vec>
BLIT_TARGET inline void BlendMerge(Pixel* d, Vec v, Vec key) {
  if (Ops::Bits(key) != Ops::kAllBits) Ops::Store(d, Ops::Select(key, Ops::Load(d), v));
}

// The key test of a vector: lanes in the key range, or (the common case of
// one key value) lanes equal to the key, which is a single comparison.
template <typename Ops, bool kSingleValue>
struct KeyTest {
  typename Ops::Vec low, range;
  BLIT_TARGET explicit KeyTest(const BlitJob& job)
      : low(Ops::Splat(job.key_low)), range(Ops::Splat(job.key_high - job.key_low)) {}
  BLIT_TARGET auto operator()(typename Ops::Vec v) const {
    if constexpr (kSingleValue)
      return Ops::Equal(v, low);
    else
      return Ops::KeyMask(v, low, range);
  }
};

// Rows of vector blocks: groups first where Ops merges by groups, then
// single vectors, then the pixels of the tail one by one.
template <typename Ops, typename Pixel, bool kSingleValue>
BLIT_TARGET inline void KeyedRowsWith(const BlitJob& job) {
  using Vec = typename Ops::Vec;
  constexpr int kLanes = int(sizeof(Vec) / sizeof(Pixel));
  const KeyTest<Ops, kSingleValue> is_key(job);
  const int width = job.width;
  for (int y = 0; y < job.height; ++y) {
    const Pixel* s = reinterpret_cast<const Pixel*>(job.src + size_t(y) * job.src_pitch);
    Pixel* d = reinterpret_cast<Pixel*>(job.dst + size_t(y) * job.dst_pitch);
    int x = 0;
    if constexpr (Ops::kGrouped)
      for (; x + 4 * kLanes <= width; x += 4 * kLanes) BlendGroup<Ops>(s + x, d + x, is_key);
    for (; x + kLanes <= width; x += kLanes) {
      const Vec v = Ops::Load(s + x);
      Ops::Merge(d + x, v, is_key(v));
    }
    KeyedTail(s, d, x, width, job);
  }
}

template <typename Ops, typename Pixel>
BLIT_TARGET inline void KeyedRows(const BlitJob& job) {
  if (job.key_low == job.key_high)
    KeyedRowsWith<Ops, Pixel, true>(job);
  else
    KeyedRowsWith<Ops, Pixel, false>(job);
}

}  // namespace
}  // namespace platform::blit_routines::x86
