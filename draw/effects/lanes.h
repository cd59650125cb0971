// Channel access for the colour kernels' loops: the two common layouts with
// their shifts and masks as constants, so that the loops run in 16-bit
// lanes, and any other layout read at run time in 32-bit lanes.
#pragma once
#include <cstdint>

#include "draw/effects/layout.h"

namespace effects {

// Channel levels of a layout known at compile time, in 16-bit lanes.
template <int RS, int GS, int BS, unsigned RM, unsigned GM, unsigned BM>
struct ConstantSplit {
  using Lane = uint16_t;
  static constexpr Lane rm = RM, gm = GM, bm = BM;
  explicit ConstantSplit(const ChannelLayout&) {}
  static Lane R(Lane p) { return static_cast<Lane>(p >> RS) & rm; }
  static Lane G(Lane p) { return static_cast<Lane>(p >> GS) & gm; }
  static Lane B(Lane p) { return static_cast<Lane>(p >> BS) & bm; }
  static Lane Pack(Lane r, Lane g, Lane b) {
    return static_cast<Lane>(static_cast<Lane>(r << RS) | static_cast<Lane>(g << GS) |
                             static_cast<Lane>(b << BS));
  }
};
using Split565 = ConstantSplit<11, 5, 0, 31, 63, 31>;
using Split555 = ConstantSplit<10, 5, 0, 31, 31, 31>;

// Channel levels of any layout, read at run time, in 32-bit lanes (sums of
// levels cannot overflow them).
struct SplitAny {
  using Lane = uint32_t;
  int rs, gs, bs;
  Lane rm, gm, bm;
  explicit SplitAny(const ChannelLayout& l)
      : rs(l.red_shift),
        gs(l.green_shift),
        bs(l.blue_shift),
        rm(l.red_max),
        gm(l.green_max),
        bm(l.blue_max) {}
  Lane R(Lane p) const { return (p >> rs) & rm; }
  Lane G(Lane p) const { return (p >> gs) & gm; }
  Lane B(Lane p) const { return (p >> bs) & bm; }
  Lane Pack(Lane r, Lane g, Lane b) const { return (r << rs) | (g << gs) | (b << bs); }
};

inline bool SameLayout(const ChannelLayout& a, uint32_t rm, uint32_t gm, uint32_t bm, int rs,
                       int gs, int bs) {
  return a.red_mask == rm && a.green_mask == gm && a.blue_mask == bm && a.red_shift == rs &&
         a.green_shift == gs && a.blue_shift == bs;
}
inline bool Is565(const ChannelLayout& l) {
  return SameLayout(l, 0xF800, 0x07E0, 0x001F, 11, 5, 0);
}
inline bool Is555(const ChannelLayout& l) {
  return SameLayout(l, 0x7C00, 0x03E0, 0x001F, 10, 5, 0);
}

// Runs kernel<Split> with the channel accessor that fits the layout.
#define EFFECTS_BY_LAYOUT(kernel, l, ...)     \
  (Is565(l)   ? kernel<Split565>(__VA_ARGS__) \
   : Is555(l) ? kernel<Split555>(__VA_ARGS__) \
              : kernel<SplitAny>(__VA_ARGS__))

// Applies rule(s, d) to whole rows in lanes of type T and keeps d where s is 0.
template <class T, class Rule>
inline void EachOpaque(const CopyArea& a, Rule rule) {
  for (int j = 0; j < a.height; ++j) {
    const uint16_t* __restrict s = a.src + j * a.src_stride;
    uint16_t* __restrict d = a.dst + j * a.dst_stride;
    for (int i = 0; i < a.width; ++i) {
      const T sp = s[i], dp = d[i];
      const T out = rule(sp, dp);
      d[i] = static_cast<uint16_t>(sp != 0 ? out : dp);
    }
  }
}

}  // namespace effects
