// The weighted sums of the alpha and brightness kernels must truncate
// exactly what extended precision gives. Weights that are binary fractions
// of up to 36 bits (every float from about 2^-12 up) run in integer lanes,
// as digit sums in 16-bit lanes for the common layouts; others run in double
// where that is exact; the rest is left to the reference path.
#include "draw/effects/weighted_sum.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

#include "draw/effects/lanes.h"
#include "draw/effects/vector_clones.h"

namespace effects {

namespace {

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
  return f.shift < 32 && f.w < (1ull << 32) && f.rest < (1ull << 32) &&
         level * (f.w + f.rest) < (1ull << 32);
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

int DigitsNeeded(const FixedWeights& f) {
  return std::max(1, (f.shift + kDigitBits - 1) / kDigitBits);
}

bool ToDigits(const FixedWeights& f, uint32_t max_level, int count, Digits& out) {
  const int spare = kDigitBits * count - f.shift;
  const uint64_t w = f.w << spare, rest = f.rest << spare;
  const uint64_t digit = (1u << kDigitBits) - 1;
  uint64_t carry = 0;
  for (int i = count - 1; i >= 0; --i) {
    const int below = kDigitBits * (count - 1 - i);
    const uint64_t wd = i == 0 ? w >> below : (w >> below) & digit;
    const uint64_t rd = i == 0 ? rest >> below : (rest >> below) & digit;
    const uint64_t step =
        std::min<uint64_t>(max_level, 0xFFFF) * (wd + rd) + carry;  // the most this step holds
    if (step > 0xFFFF) return false;
    out.w[i] = static_cast<uint16_t>(wd);
    out.rest[i] = static_cast<uint16_t>(rd);
    carry = step >> kDigitBits;
  }
  return true;
}

// When w + rest is exactly 1 (always so for w from 1/2 to 1), the sum is
// d + (s - d) x w, and its truncation d plus the floor of that one product
// of a signed level difference: fewer digit steps, in signed 16-bit lanes.
bool Complements(float w, float rest) {
  return w >= 0 && rest >= 0 && static_cast<double>(w) + static_cast<double>(rest) == 1.0;
}

bool ToSignedDigits(const FixedWeights& f, uint32_t max_level, int count, Digits& out) {
  const uint64_t w = f.w << (kDigitBits * count - f.shift);
  const uint64_t digit = (1u << kDigitBits) - 1;
  uint64_t carry = 0;  // the largest magnitude a carry can have
  for (int i = count - 1; i >= 0; --i) {
    const int below = kDigitBits * (count - 1 - i);
    const uint64_t wd = i == 0 ? w >> below : (w >> below) & digit;
    const uint64_t step = std::min<uint64_t>(max_level, 0xFFFF) * wd + carry;
    if (step > 0x7FFF) return false;
    out.w[i] = static_cast<uint16_t>(wd);
    carry = (step >> kDigitBits) + 1;  // a floor of a negative step reaches one further
  }
  return true;
}

// trunc(s x w + d x rest) per channel from Count digits, in 16-bit lanes;
// Difference: as d + floor((s - d) x w), for weights that are Complements.
template <class C, int Count, bool Difference>
EFFECTS_VECTOR_CLONES void DigitSum(const CopyArea& a, const ChannelLayout& l,
                                    const Digits (&d)[3]) {
  const C c(l);
  const Digits r = d[0], g = d[1], b = d[2];
  auto mix = [](uint16_t s, uint16_t t, const Digits& k) {
    if constexpr (Difference) {
      const auto x = static_cast<int16_t>(s - t);
      int16_t carry = 0;
      for (int i = Count - 1; i >= 0; --i)
        carry = static_cast<int16_t>(
            static_cast<int16_t>(static_cast<int16_t>(x * static_cast<int16_t>(k.w[i])) + carry) >>
            kDigitBits);
      return static_cast<uint16_t>(t + carry);
    } else {
      uint16_t carry = 0;
      for (int i = Count - 1; i >= 0; --i)
        carry = static_cast<uint16_t>(static_cast<uint16_t>(static_cast<uint16_t>(s * k.w[i]) +
                                                            static_cast<uint16_t>(t * k.rest[i]) +
                                                            carry) >>
                                      kDigitBits);
      return carry;
    }
  };
  EachOpaque<uint16_t>(a, [=](uint16_t s, uint16_t t) {
    return c.Pack(mix(c.R(s), c.R(t), r), mix(c.G(s), c.G(t), g), mix(c.B(s), c.B(t), b));
  });
}

template <class C, bool Difference>
void DigitSumOf(int count, const CopyArea& a, const ChannelLayout& l, const Digits (&d)[3]) {
  switch (count) {
    case 1:
      return DigitSum<C, 1, Difference>(a, l, d);
    case 2:
      return DigitSum<C, 2, Difference>(a, l, d);
    case 3:
      return DigitSum<C, 3, Difference>(a, l, d);
    default:
      return DigitSum<C, 4, Difference>(a, l, d);
  }
}

// The digit sums for a layout with constant shifts; false when the digits do not fit.
template <class C>
bool NarrowSum(const CopyArea& a, const ChannelLayout& l, const float (&w)[3],
               const float (&rest)[3], const FixedWeights (&f)[3], int count) {
  const uint32_t max[3] = {l.red_max, l.green_max, l.blue_max};
  Digits d[3];
  bool difference = true, plain = true;
  for (int c = 0; c < 3; ++c) {
    difference =
        difference && Complements(w[c], rest[c]) && ToSignedDigits(f[c], max[c], count, d[c]);
  }
  if (difference) {
    DigitSumOf<C, true>(count, a, l, d);
    return true;
  }
  for (int c = 0; c < 3; ++c) plain = plain && ToDigits(f[c], max[c], count, d[c]);
  if (plain) DigitSumOf<C, false>(count, a, l, d);
  return plain;
}

// trunc(s x w + d x rest) per channel over 2^shift, in 32-bit lanes, any layout.
EFFECTS_VECTOR_CLONES void WideSum(const CopyArea& a, const ChannelLayout& l,
                                   const FixedWeights (&f)[3]) {
  const SplitAny c(l);
  const auto wr = static_cast<uint32_t>(f[0].w), wg = static_cast<uint32_t>(f[1].w),
             wb = static_cast<uint32_t>(f[2].w);
  const auto br = static_cast<uint32_t>(f[0].rest), bg = static_cast<uint32_t>(f[1].rest),
             bb = static_cast<uint32_t>(f[2].rest);
  const int kr = f[0].shift, kg = f[1].shift, kb = f[2].shift;
  auto mix = [](uint32_t s, uint32_t w, uint32_t d, uint32_t rest, int k) {
    return (s * w + d * rest) >> k;
  };
  EachOpaque<uint32_t>(a, [=](uint32_t s, uint32_t d) {
    return c.Pack(mix(c.R(s), wr, c.R(d), br, kr), mix(c.G(s), wg, c.G(d), bg, kg),
                  mix(c.B(s), wb, c.B(d), bb, kb));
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
    return static_cast<uint32_t>(
        static_cast<int32_t>(static_cast<int32_t>(s) * w + static_cast<int32_t>(d) * rest));
  };
  EachOpaque<uint32_t>(a, [=](uint32_t s, uint32_t d) {
    return c.Pack(mix(c.R(s), ar, c.R(d), br), mix(c.G(s), ag, c.G(d), bg),
                  mix(c.B(s), ab, c.B(d), bb));
  });
}

}  // namespace

bool WeightedSum(const CopyArea& a, const ChannelLayout& l, const float (&w)[3],
                 const float (&rest)[3]) {
  const uint32_t max[3] = {l.red_max, l.green_max, l.blue_max};
  FixedWeights f[3];
  bool fixed = true, wide = true;
  int count = 1;
  for (int c = 0; c < 3; ++c) {
    fixed = fixed && ToFixed(w[c], rest[c], f[c]);
    wide = fixed && wide && FitsWide(f[c], max[c]);
    if (fixed) count = std::max(count, DigitsNeeded(f[c]));
  }
  if (fixed && Is565(l) && NarrowSum<Split565>(a, l, w, rest, f, count)) return true;
  if (fixed && Is555(l) && NarrowSum<Split555>(a, l, w, rest, f, count)) return true;
  if (wide) {
    WideSum(a, l, f);
  } else if (ExactInDouble(w[0], rest[0], max[0]) && ExactInDouble(w[1], rest[1], max[1]) &&
             ExactInDouble(w[2], rest[2], max[2])) {
    DoubleSum(a, l, w, rest);
  } else {
    return false;
  }
  return true;
}

}  // namespace effects
