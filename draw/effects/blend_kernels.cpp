// Fast paths of the colour kernels: branch-free loops over whole rows (the
// transparent test is a select), which the compiler turns into vector code,
// in 16-bit lanes for the common layouts (lanes.h). The alpha and brightness
// members share the exact weighted sum of weighted_sum.h.
#include "draw/effects/blend_kernels.h"

#include <algorithm>
#include <vector>

#include "draw/effects/lanes.h"
#include "draw/effects/reference.h"
#include "draw/effects/vector_clones.h"
#include "draw/effects/weighted_sum.h"

namespace effects {

namespace {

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
    return c.Pack(std::min(static_cast<T>(c.R(s) + c.R(d)), c.rm),
                  std::min(static_cast<T>(c.G(s) + c.G(d)), c.gm),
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
        for (int x = 1; x < boxes; ++x)
          s.box[x] = s.box[x - 1] - s.column[x - 1] + s.column[x + bw - 1];
        // exact: a quotient of integers below 2^31 truncates correctly in double
        for (int x = 0; x < boxes; ++x)
          s.mean[x] = static_cast<uint16_t>(static_cast<int32_t>(s.box[x] / count));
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
  if (ReferencePathForced() || !WeightedSum(a, l, w, rest))
    reference::BlendAlpha(a, l, red, green, blue);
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
  if (ReferencePathForced() || !WeightedSum(a, l, f, none))
    reference::DrawBright(a, l, red, green, blue);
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
