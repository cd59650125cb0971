// Fast paths of the colour kernels: branch-free loops over whole rows (the
// transparent test is a select), which the compiler turns into vector code.
// The float members work in double precision, which is exact for their
// products and sums whenever the weights pass ExactInDouble; other weights
// take the reference path in extended precision.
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

// Applies rule(s, d) to whole rows and keeps d where s is 0.
template <class Rule>
inline void EachOpaque(const CopyArea& a, Rule rule) {
  for (int j = 0; j < a.height; ++j) {
    const uint16_t* __restrict s = a.src + j * a.src_stride;
    uint16_t* __restrict d = a.dst + j * a.dst_stride;
    for (int i = 0; i < a.width; ++i) {
      const uint32_t sp = s[i], dp = d[i];
      const uint32_t out = rule(sp, dp);
      d[i] = static_cast<uint16_t>(sp != 0 ? out : dp);
    }
  }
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
    const float mantissa = std::frexp(std::fabs(w), &exponent);  // |w| = mantissa x 2^exponent
    const auto bits = static_cast<uint32_t>(std::ldexp(mantissa, 24));
    high = std::max(high, exponent);
    low = std::min(low, exponent - 24 + std::countr_zero(bits));
  }
  if (high == INT_MIN) return true;
  const int top = std::bit_width(max_level) + high + 1;  // the sum stays below 2^top
  return top - low <= 53 && top <= 31;
}

bool AllExact(const ChannelLayout& l, const float (&w)[3], const float (&rest)[3]) {
  return ExactInDouble(w[0], rest[0], l.red_max) && ExactInDouble(w[1], rest[1], l.green_max) &&
         ExactInDouble(w[2], rest[2], l.blue_max);
}

struct Split {
  int rs, gs, bs;
  uint32_t rm, gm, bm;
  explicit Split(const ChannelLayout& l)
      : rs(l.red_shift), gs(l.green_shift), bs(l.blue_shift),
        rm(l.red_max), gm(l.green_max), bm(l.blue_max) {}
  uint32_t R(uint32_t p) const { return (p >> rs) & rm; }
  uint32_t G(uint32_t p) const { return (p >> gs) & gm; }
  uint32_t B(uint32_t p) const { return (p >> bs) & bm; }
  uint32_t Pack(uint32_t r, uint32_t g, uint32_t b) const { return (r << rs) | (g << gs) | (b << bs); }
};

EFFECTS_VECTOR_CLONES void FastHalf(const CopyArea& a, const ChannelLayout& l) {
  const Split c(l);
  EachOpaque(a, [c](uint32_t s, uint32_t d) {
    return c.Pack((c.R(s) + c.R(d)) >> 1, (c.G(s) + c.G(d)) >> 1, (c.B(s) + c.B(d)) >> 1);
  });
}

EFFECTS_VECTOR_CLONES void FastAlpha(const CopyArea& a, const ChannelLayout& l, const float (&w)[3],
                                     const float (&rest)[3]) {
  const Split c(l);
  const double ar = w[0], ag = w[1], ab = w[2], br = rest[0], bg = rest[1], bb = rest[2];
  EachOpaque(a, [=](uint32_t s, uint32_t d) {
    const auto r = static_cast<int32_t>(static_cast<int32_t>(c.R(s)) * ar + static_cast<int32_t>(c.R(d)) * br);
    const auto g = static_cast<int32_t>(static_cast<int32_t>(c.G(s)) * ag + static_cast<int32_t>(c.G(d)) * bg);
    const auto b = static_cast<int32_t>(static_cast<int32_t>(c.B(s)) * ab + static_cast<int32_t>(c.B(d)) * bb);
    return c.Pack(static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b));
  });
}

EFFECTS_VECTOR_CLONES void FastAdd(const CopyArea& a, const ChannelLayout& l) {
  const Split c(l);
  EachOpaque(a, [c](uint32_t s, uint32_t d) {
    return c.Pack(std::min(c.R(s) + c.R(d), c.rm), std::min(c.G(s) + c.G(d), c.gm),
                  std::min(c.B(s) + c.B(d), c.bm));
  });
}

EFFECTS_VECTOR_CLONES void FastSub(const CopyArea& a, const ChannelLayout& l) {
  const Split c(l);
  EachOpaque(a, [c](uint32_t s, uint32_t d) {
    const uint32_t red = c.R(s);
    auto less = [red](uint32_t level) { return level > red ? level - red : 0u; };
    return c.Pack(less(c.R(d)), less(c.G(d)), less(c.B(d)));
  });
}

EFFECTS_VECTOR_CLONES void FastChannels(const CopyArea& a, uint16_t keep) {
  const uint32_t k = keep;
  EachOpaque(a, [k](uint32_t s, uint32_t) { return s & k; });
}

EFFECTS_VECTOR_CLONES void FastBright(const CopyArea& a, const ChannelLayout& l, const float (&f)[3]) {
  const Split c(l);
  const double fr = f[0], fg = f[1], fb = f[2];
  EachOpaque(a, [=](uint32_t s, uint32_t) {
    const auto r = static_cast<int32_t>(static_cast<int32_t>(c.R(s)) * fr);
    const auto g = static_cast<int32_t>(static_cast<int32_t>(c.G(s)) * fg);
    const auto b = static_cast<int32_t>(static_cast<int32_t>(c.B(s)) * fb);
    return c.Pack(static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b));
  });
}

EFFECTS_VECTOR_CLONES void FastGray(const CopyArea& a, const ChannelLayout& l) {
  const Split c(l);
  if (l.red_max == l.green_max) {
    EachOpaque(a, [c](uint32_t s, uint32_t) {
      const uint32_t grey = (c.R(s) + c.G(s) + c.B(s)) / 3;
      return c.Pack(grey, grey, grey);
    });
  } else {
    EachOpaque(a, [c](uint32_t s, uint32_t) {
      const uint32_t grey = (c.R(s) + (c.G(s) >> 1) + c.B(s)) / 3;
      return c.Pack(grey, grey << 1, grey);
    });
  }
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
  const Split c(l);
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
  FastHalf(a, l);
}

void BlendAlpha(const CopyArea& a, const ChannelLayout& l, float red, float green, float blue) {
  const float w[3] = {red, green, blue};
  const float rest[3] = {1.0f - red, 1.0f - green, 1.0f - blue};
  if (ReferencePathForced() || !AllExact(l, w, rest)) return reference::BlendAlpha(a, l, red, green, blue);
  FastAlpha(a, l, w, rest);
}

void BlendAdd(const CopyArea& a, const ChannelLayout& l) {
  if (ReferencePathForced()) return reference::BlendAdd(a, l);
  FastAdd(a, l);
}

void BlendSub(const CopyArea& a, const ChannelLayout& l) {
  if (ReferencePathForced()) return reference::BlendSub(a, l);
  FastSub(a, l);
}

void DrawChannels(const CopyArea& a, uint16_t keep) {
  if (ReferencePathForced()) return reference::DrawChannels(a, keep);
  FastChannels(a, keep);
}

void DrawBright(const CopyArea& a, const ChannelLayout& l, float red, float green, float blue) {
  const float f[3] = {red, green, blue};
  const float none[3] = {0, 0, 0};
  if (ReferencePathForced() || !AllExact(l, f, none)) return reference::DrawBright(a, l, red, green, blue);
  FastBright(a, l, f);
}

void DrawGray(const CopyArea& a, const ChannelLayout& l) {
  if (ReferencePathForced()) return reference::DrawGray(a, l);
  FastGray(a, l);
}

void DrawBlur(const CopyArea& a, const ChannelLayout& l, int n) {
  if (ReferencePathForced()) return reference::DrawBlur(a, l, n);
  FastBlur(a, l, n);
}

}  // namespace effects
