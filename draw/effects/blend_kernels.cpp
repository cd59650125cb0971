// Fast paths of the colour kernels: branch-free loops over whole rows (the
// transparent test is a select), which the compiler turns into vector code.
// The two common layouts get their shifts and masks as constants, so that
// their loops run in 16-bit lanes; any other layout runs in 32-bit lanes.
// The float members (alpha and brightness) must truncate exactly what
// extended precision gives: weights that are short binary fractions run in
// integer lanes, others in double where that is exact, the rest on the
// reference path.
#include "draw/effects/blend_kernels.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <vector>

#include "draw/effects/reference.h"
#include "draw/effects/vector_clones.h"

namespace effects {

namespace {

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
    return static_cast<Lane>(static_cast<Lane>(r << RS) | static_cast<Lane>(g << GS) | static_cast<Lane>(b << BS));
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
      : rs(l.red_shift), gs(l.green_shift), bs(l.blue_shift), rm(l.red_max), gm(l.green_max), bm(l.blue_max) {}
  Lane R(Lane p) const { return (p >> rs) & rm; }
  Lane G(Lane p) const { return (p >> gs) & gm; }
  Lane B(Lane p) const { return (p >> bs) & bm; }
  Lane Pack(Lane r, Lane g, Lane b) const { return (r << rs) | (g << gs) | (b << bs); }
};

bool SameLayout(const ChannelLayout& a, uint32_t rm, uint32_t gm, uint32_t bm, int rs, int gs, int bs) {
  return a.red_mask == rm && a.green_mask == gm && a.blue_mask == bm && a.red_shift == rs &&
         a.green_shift == gs && a.blue_shift == bs;
}
bool Is565(const ChannelLayout& l) { return SameLayout(l, 0xF800, 0x07E0, 0x001F, 11, 5, 0); }
bool Is555(const ChannelLayout& l) { return SameLayout(l, 0x7C00, 0x03E0, 0x001F, 10, 5, 0); }

// Runs kernel<Split> with the channel accessor that fits the layout.
#define EFFECTS_BY_LAYOUT(kernel, l, ...)                              \
  (Is565(l) ? kernel<Split565>(__VA_ARGS__)                            \
            : Is555(l) ? kernel<Split555>(__VA_ARGS__) : kernel<SplitAny>(__VA_ARGS__))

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

template <class C>
EFFECTS_VECTOR_CLONES void FastHalf(const CopyArea& a, const ChannelLayout& l) {
  using T = typename C::Lane;
  const C c(l);
  EachOpaque<T>(a, [c](T s, T d) {
    return c.Pack(static_cast<T>(c.R(s) + c.R(d)) >> 1, static_cast<T>(c.G(s) + c.G(d)) >> 1,
                  static_cast<T>(c.B(s) + c.B(d)) >> 1);
  });
}

template <class C>
EFFECTS_VECTOR_CLONES void FastAdd(const CopyArea& a, const ChannelLayout& l) {
  using T = typename C::Lane;
  const C c(l);
  EachOpaque<T>(a, [c](T s, T d) {
    return c.Pack(std::min(static_cast<T>(c.R(s) + c.R(d)), c.rm), std::min(static_cast<T>(c.G(s) + c.G(d)), c.gm),
                  std::min(static_cast<T>(c.B(s) + c.B(d)), c.bm));
  });
}

template <class C>
EFFECTS_VECTOR_CLONES void FastSub(const CopyArea& a, const ChannelLayout& l) {
  using T = typename C::Lane;
  const C c(l);
  EachOpaque<T>(a, [c](T s, T d) {
    const T red = c.R(s);
    auto less = [red](T level) { return static_cast<T>(level > red ? level - red : 0); };
    return c.Pack(less(c.R(d)), less(c.G(d)), less(c.B(d)));
  });
}

EFFECTS_VECTOR_CLONES void FastChannels(const CopyArea& a, uint16_t keep) {
  EachOpaque<uint16_t>(a, [keep](uint16_t s, uint16_t) { return static_cast<uint16_t>(s & keep); });
}

template <class C>
EFFECTS_VECTOR_CLONES void FastGray(const CopyArea& a, const ChannelLayout& l) {
  using T = typename C::Lane;
  const C c(l);
  if (l.red_max == l.green_max) {
    EachOpaque<T>(a, [c](T s, T) {
      const T grey = static_cast<T>(c.R(s) + c.G(s) + c.B(s)) / 3;
      return c.Pack(grey, grey, grey);
    });
  } else {
    EachOpaque<T>(a, [c](T s, T) {
      const T grey = static_cast<T>(c.R(s) + (c.G(s) >> 1) + c.B(s)) / 3;
      return c.Pack(grey, static_cast<T>(grey << 1), grey);
    });
  }
}

// The lowest set bit of a finite nonzero float, as a power of two.
int LowestBit(float x) {
  int exponent;
  const auto bits = static_cast<uint32_t>(std::ldexp(std::frexp(x, &exponent), 24));
  return exponent - 24 + std::countr_zero(bits);
}

// Weights w and rest of one channel as exact integers over 2^shift: the
// weighted sum of two levels and its truncation are then integer arithmetic.
struct FixedWeights {
  uint64_t w = 0, rest = 0;
  int shift = 0;
};

constexpr int kMostFractionBits = 36;

bool ToFixed(float w, float rest, FixedWeights& out) {
  if (!(w >= 0 && rest >= 0) || !std::isfinite(w) || !std::isfinite(rest)) return false;
  int low = 0;
  for (float x : {w, rest})
    if (x != 0) low = std::min(low, LowestBit(x));
  if (low < -kMostFractionBits) return false;
  out.shift = -low;
  const double a = std::ldexp(static_cast<double>(w), out.shift);
  const double b = std::ldexp(static_cast<double>(rest), out.shift);
  if (a >= 0x1p40 || b >= 0x1p40) return false;
  out.w = static_cast<uint64_t>(a);
  out.rest = static_cast<uint64_t>(b);
  return true;
}

// True when the scaled sum of two levels fits 32-bit lanes.
bool FitsWide(const FixedWeights& f, uint32_t max_level) {
  const uint64_t level = std::min<uint64_t>(max_level, 0xFFFF);  // a 16-bit pixel holds no more
  return f.shift < 32 && f.w < (1ull << 32) && f.rest < (1ull << 32) && level * (f.w + f.rest) < (1ull << 32);
}

// The same weights cut into 9-bit digits, most significant first, over
// 2^(9 x count): the sum is then formed digit by digit from the lowest,
// carrying the quotient, which gives exactly the truncation of the whole
// sum while every step stays within 16-bit lanes.
constexpr int kDigitBits = 9;
constexpr int kMostDigits = 4;  // enough for the fraction bits ToFixed allows

struct Digits {
  uint16_t w[kMostDigits] = {}, rest[kMostDigits] = {};
};

int DigitsNeeded(const FixedWeights& f) { return std::max(1, (f.shift + kDigitBits - 1) / kDigitBits); }

bool ToDigits(const FixedWeights& f, uint32_t max_level, int count, Digits& out) {
  const int spare = kDigitBits * count - f.shift;
  const uint64_t w = f.w << spare, rest = f.rest << spare;
  const uint64_t digit = (1u << kDigitBits) - 1;
  uint64_t carry = 0;
  for (int i = count - 1; i >= 0; --i) {
    const int below = kDigitBits * (count - 1 - i);
    const uint64_t wd = i == 0 ? w >> below : (w >> below) & digit;
    const uint64_t rd = i == 0 ? rest >> below : (rest >> below) & digit;
    const uint64_t step = std::min<uint64_t>(max_level, 0xFFFF) * (wd + rd) + carry;  // the most this step holds
    if (step > 0xFFFF) return false;
    out.w[i] = static_cast<uint16_t>(wd);
    out.rest[i] = static_cast<uint16_t>(rd);
    carry = step >> kDigitBits;
  }
  return true;
}

// trunc(s x w + d x rest) per channel from Count digits, in 16-bit lanes.
template <class C, int Count>
EFFECTS_VECTOR_CLONES void DigitSum(const CopyArea& a, const ChannelLayout& l, const Digits (&d)[3]) {
  const C c(l);
  const Digits r = d[0], g = d[1], b = d[2];
  auto mix = [](uint16_t s, uint16_t t, const Digits& k) {
    uint16_t carry = 0;
    for (int i = Count - 1; i >= 0; --i)
      carry = static_cast<uint16_t>(static_cast<uint16_t>(static_cast<uint16_t>(s * k.w[i]) +
                                                          static_cast<uint16_t>(t * k.rest[i]) + carry) >>
                                    kDigitBits);
    return carry;
  };
  EachOpaque<uint16_t>(a, [=](uint16_t s, uint16_t t) {
    return c.Pack(mix(c.R(s), c.R(t), r), mix(c.G(s), c.G(t), g), mix(c.B(s), c.B(t), b));
  });
}

template <class C>
void DigitSumOf(int count, const CopyArea& a, const ChannelLayout& l, const Digits (&d)[3]) {
  switch (count) {
    case 1: return DigitSum<C, 1>(a, l, d);
    case 2: return DigitSum<C, 2>(a, l, d);
    case 3: return DigitSum<C, 3>(a, l, d);
    default: return DigitSum<C, 4>(a, l, d);
  }
}

// trunc(s x w + d x rest) per channel over 2^shift, in 32-bit lanes, any layout.
EFFECTS_VECTOR_CLONES void WideSum(const CopyArea& a, const ChannelLayout& l, const FixedWeights (&f)[3]) {
  const SplitAny c(l);
  const auto wr = static_cast<uint32_t>(f[0].w), wg = static_cast<uint32_t>(f[1].w), wb = static_cast<uint32_t>(f[2].w);
  const auto br = static_cast<uint32_t>(f[0].rest), bg = static_cast<uint32_t>(f[1].rest),
             bb = static_cast<uint32_t>(f[2].rest);
  const int kr = f[0].shift, kg = f[1].shift, kb = f[2].shift;
  auto mix = [](uint32_t s, uint32_t w, uint32_t d, uint32_t rest, int k) { return (s * w + d * rest) >> k; };
  EachOpaque<uint32_t>(a, [=](uint32_t s, uint32_t d) {
    return c.Pack(mix(c.R(s), wr, c.R(d), br, kr), mix(c.G(s), wg, c.G(d), bg, kg), mix(c.B(s), wb, c.B(d), bb, kb));
  });
}

// True when level x a + level x b, for levels up to max_level, is exact in
// double and within the int range, so that truncating it matches extended
// precision.
bool ExactInDouble(float a, float b, uint32_t max_level) {
  int high = INT_MIN, low = INT_MAX;
  for (float w : {a, b}) {
    if (w == 0) continue;
    if (!std::isfinite(w)) return false;
    int exponent;
    std::frexp(w, &exponent);
    high = std::max(high, exponent);
    low = std::min(low, LowestBit(w));
  }
  if (high == INT_MIN) return true;
  const int top = std::bit_width(max_level) + high + 1;  // the sum stays below 2^top
  return top - low <= 53 && top <= 31;
}

// trunc(s x w + d x rest) per channel in double.
EFFECTS_VECTOR_CLONES void DoubleSum(const CopyArea& a, const ChannelLayout& l, const float (&w)[3],
                                     const float (&rest)[3]) {
  const SplitAny c(l);
  const double ar = w[0], ag = w[1], ab = w[2], br = rest[0], bg = rest[1], bb = rest[2];
  auto mix = [](uint32_t s, double w, uint32_t d, double rest) {
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int32_t>(s) * w + static_cast<int32_t>(d) * rest));
  };
  EachOpaque<uint32_t>(a, [=](uint32_t s, uint32_t d) {
    return c.Pack(mix(c.R(s), ar, c.R(d), br), mix(c.G(s), ag, c.G(d), bg), mix(c.B(s), ab, c.B(d), bb));
  });
}

// The weighted sum of the alpha and brightness members (brightness: rest 0)
// on the fastest path that is exact for these weights; false when none is.
bool WeightedSum(const CopyArea& a, const ChannelLayout& l, const float (&w)[3], const float (&rest)[3]) {
  const uint32_t max[3] = {l.red_max, l.green_max, l.blue_max};
  FixedWeights f[3];
  bool fixed = true, wide = true;
  int count = 1;
  for (int c = 0; c < 3; ++c) {
    fixed = fixed && ToFixed(w[c], rest[c], f[c]);
    wide = fixed && wide && FitsWide(f[c], max[c]);
    if (fixed) count = std::max(count, DigitsNeeded(f[c]));
  }
  Digits d[3];
  const bool narrow = fixed && (Is565(l) || Is555(l)) && ToDigits(f[0], max[0], count, d[0]) &&
                      ToDigits(f[1], max[1], count, d[1]) && ToDigits(f[2], max[2], count, d[2]);
  if (narrow) {
    if (Is565(l)) DigitSumOf<Split565>(count, a, l, d);
    else DigitSumOf<Split555>(count, a, l, d);
  } else if (wide) {
    WideSum(a, l, f);
  } else if (ExactInDouble(w[0], rest[0], max[0]) && ExactInDouble(w[1], rest[1], max[1]) &&
             ExactInDouble(w[2], rest[2], max[2])) {
    DoubleSum(a, l, w, rest);
  } else {
    return false;
  }
  return true;
}

// Box sums of one channel over rows, slid along the area.
struct ChannelSums {
  std::vector<int32_t> column, box;
  std::vector<uint16_t> mean;
};

EFFECTS_VECTOR_CLONES void FastBlur(const CopyArea& a, const ChannelLayout& l, int n) {
  const int w = a.width, h = a.height;
  if (w <= 0 || h <= 0) return;
  const int bw = std::clamp(n, 1, w), bh = std::clamp(n, 1, h);
  const int boxes = w - bw + 1;
  const double count = static_cast<double>(bw) * bh;
  const SplitAny c(l);
  ChannelSums sums[3];
  for (auto& s : sums) {
    s.column.assign(w, 0);
    s.box.resize(boxes);
    s.mean.resize(boxes);
  }
  auto add_row = [&](int y, int sign) {
    const uint16_t* row = a.src + y * a.src_stride;
    for (int x = 0; x < w; ++x) {
      sums[0].column[x] += sign * static_cast<int32_t>(c.R(row[x]));
      sums[1].column[x] += sign * static_cast<int32_t>(c.G(row[x]));
      sums[2].column[x] += sign * static_cast<int32_t>(c.B(row[x]));
    }
  };
  for (int y = 0; y < bh; ++y) add_row(y, 1);
  for (int j = 0; j < h; ++j) {
    const int by = std::min(j, h - bh);
    if (j > 0 && by == j) {  // the box has moved one row down
      add_row(by - 1, -1);
      add_row(by + bh - 1, 1);
    }
    if (j == 0 || by == j) {
      for (auto& s : sums) {
        int32_t total = 0;
        for (int x = 0; x < bw; ++x) total += s.column[x];
        s.box[0] = total;
        for (int x = 1; x < boxes; ++x) s.box[x] = s.box[x - 1] - s.column[x - 1] + s.column[x + bw - 1];
        // exact: a quotient of integers below 2^31 truncates correctly in double
        for (int x = 0; x < boxes; ++x) s.mean[x] = static_cast<uint16_t>(static_cast<int32_t>(s.box[x] / count));
      }
    }
    const uint16_t* __restrict src = a.src + j * a.src_stride;
    uint16_t* __restrict dst = a.dst + j * a.dst_stride;
    for (int i = 0; i < w; ++i) {
      const int bx = std::min(i, boxes - 1);
      const uint32_t out = c.Pack(sums[0].mean[bx], sums[1].mean[bx], sums[2].mean[bx]);
      dst[i] = static_cast<uint16_t>(src[i] != 0 ? out : dst[i]);
    }
  }
}

}  // namespace

void BlendHalf(const CopyArea& a, const ChannelLayout& l) {
  if (ReferencePathForced()) return reference::BlendHalf(a, l);
  EFFECTS_BY_LAYOUT(FastHalf, l, a, l);
}

void BlendAlpha(const CopyArea& a, const ChannelLayout& l, float red, float green, float blue) {
  const float w[3] = {red, green, blue};
  const float rest[3] = {1.0f - red, 1.0f - green, 1.0f - blue};
  if (ReferencePathForced() || !WeightedSum(a, l, w, rest)) reference::BlendAlpha(a, l, red, green, blue);
}

void BlendAdd(const CopyArea& a, const ChannelLayout& l) {
  if (ReferencePathForced()) return reference::BlendAdd(a, l);
  EFFECTS_BY_LAYOUT(FastAdd, l, a, l);
}

void BlendSub(const CopyArea& a, const ChannelLayout& l) {
  if (ReferencePathForced()) return reference::BlendSub(a, l);
  EFFECTS_BY_LAYOUT(FastSub, l, a, l);
}

void DrawChannels(const CopyArea& a, uint16_t keep) {
  if (ReferencePathForced()) return reference::DrawChannels(a, keep);
  FastChannels(a, keep);
}

void DrawBright(const CopyArea& a, const ChannelLayout& l, float red, float green, float blue) {
  const float f[3] = {red, green, blue};
  const float none[3] = {0, 0, 0};
  if (ReferencePathForced() || !WeightedSum(a, l, f, none)) reference::DrawBright(a, l, red, green, blue);
}

void DrawGray(const CopyArea& a, const ChannelLayout& l) {
  if (ReferencePathForced()) return reference::DrawGray(a, l);
  EFFECTS_BY_LAYOUT(FastGray, l, a, l);
}

void DrawBlur(const CopyArea& a, const ChannelLayout& l, int n) {
  if (ReferencePathForced()) return reference::DrawBlur(a, l, n);
  FastBlur(a, l, n);
}

}  // namespace effects
