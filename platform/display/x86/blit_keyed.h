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

// Merge for instruction sets without masked stores: a block that is all key
// is skipped, and the others are blended with the destination. With wide
// blocks (Ops::kWholeBlocks), where a block without key is common in pictures
// and rare in noise, such a block is stored without reading the destination.
template <typename Ops, typename Pixel, typename Vec>
BLIT_TARGET inline void BlendMerge(Pixel* d, Vec v, Vec key) {
  const int bits = Ops::Bits(key);
  if (bits == Ops::kAllBits) return;
  if constexpr (Ops::kWholeBlocks) {
    if (bits == 0) {
      Ops::Store(d, v);
      return;
    }
  }
  Ops::Store(d, Ops::Select(key, Ops::Load(d), v));
}

template <typename Ops, typename Pixel>
BLIT_TARGET inline void KeyedRows(const BlitJob& job) {
  using Vec = typename Ops::Vec;
  constexpr int kLanes = int(sizeof(Vec) / sizeof(Pixel));
  const Vec low = Ops::Splat(job.key_low), range = Ops::Splat(job.key_high - job.key_low);
  const int width = job.width;
  for (int y = 0; y < job.height; ++y) {
    const Pixel* s = reinterpret_cast<const Pixel*>(job.src + size_t(y) * job.src_pitch);
    Pixel* d = reinterpret_cast<Pixel*>(job.dst + size_t(y) * job.dst_pitch);
    int x = 0;
    for (; x + kLanes <= width; x += kLanes) {
      const Vec v = Ops::Load(s + x);
      Ops::Merge(d + x, v, Ops::KeyMask(v, low, range));
    }
    KeyedTail(s, d, x, width, job);
  }
}

}  // namespace
}  // namespace platform::blit_routines::x86
