// Fast paths of the in-place blurs. Away from the last column a 2 x 2 box
// reads only pixels not yet rewritten, so a row's means are formed together
// into a scratch row and written back; the last column, whose box reads the
// pixel just written beside it, follows one pixel at a time, as in the
// reference order.
#include "draw/effects/blur_kernels.h"

#include <cstdlib>
#include <vector>

#include "draw/effects/reference.h"
#include "draw/effects/vector_clones.h"

namespace effects {

namespace {

struct Mean {
  int rs, gs, bs;
  uint32_t rm, gm, bm;
  uint32_t lower_r, lower_g, lower_b;  // 1 where the channel fades
  Mean(const ChannelLayout& l, Fade f)
      : rs(l.red_shift),
        gs(l.green_shift),
        bs(l.blue_shift),
        rm(l.red_max),
        gm(l.green_max),
        bm(l.blue_max),
        lower_r(f.red),
        lower_g(f.green),
        lower_b(f.blue) {}

  static uint32_t Lower(uint32_t level, uint32_t flag) { return level - (flag & (level != 0)); }
  uint32_t operator()(uint32_t a, uint32_t b, uint32_t c, uint32_t d) const {
    const uint32_t r =
        (((a >> rs) & rm) + ((b >> rs) & rm) + ((c >> rs) & rm) + ((d >> rs) & rm)) >> 2;
    const uint32_t g =
        (((a >> gs) & gm) + ((b >> gs) & gm) + ((c >> gs) & gm) + ((d >> gs) & gm)) >> 2;
    const uint32_t bl =
        (((a >> bs) & bm) + ((b >> bs) & bm) + ((c >> bs) & bm) + ((d >> bs) & bm)) >> 2;
    return (Lower(r, lower_r) << rs) | (Lower(g, lower_g) << gs) | (Lower(bl, lower_b) << bs);
  }
};

// Means of the boxes at columns 0 .. w - 2 of the rows upper and lower.
EFFECTS_VECTOR_CLONES void RowMeans(const uint16_t* __restrict upper,
                                    const uint16_t* __restrict lower, uint16_t* __restrict out,
                                    int w, const Mean& mean) {
  const Mean m = mean;
  for (int i = 0; i + 1 < w; ++i)
    out[i] = static_cast<uint16_t>(m(upper[i], upper[i + 1], lower[i], lower[i + 1]));
}

// The mean of the last column's box, read after the rest of the row is written.
uint16_t LastColumnMean(const uint16_t* upper, const uint16_t* lower, int w, const Mean& m) {
  const int first = w > 1 ? w - 2 : 0, second = w - 1;
  return static_cast<uint16_t>(m(upper[first], upper[second], lower[first], lower[second]));
}

// The two rows of the box for row j of h.
void BoxRows(const PixelRect& r, int j, const uint16_t*& upper, const uint16_t*& lower) {
  if (r.height == 1) {
    upper = lower = r.Row(0);
  } else {
    const int first = j < r.height - 1 ? j : j - 1;
    upper = r.Row(first);
    lower = r.Row(first + 1);
  }
}

std::vector<uint16_t>& Scratch(int w) {
  static std::vector<uint16_t> row;
  if (static_cast<int>(row.size()) < w) row.resize(w);
  return row;
}

}  // namespace

void BlurRect(PixelRect r, const ChannelLayout& l, Fade fade) {
  if (ReferencePathForced()) return reference::BlurRect(r, l, fade);
  if (r.width <= 0) return;
  const Mean mean(l, fade);
  std::vector<uint16_t>& means = Scratch(r.width);
  for (int j = 0; j < r.height; ++j) {
    const uint16_t *upper, *lower;
    BoxRows(r, j, upper, lower);
    uint16_t* target = r.Row(j);
    RowMeans(upper, lower, means.data(), r.width, mean);
    for (int i = 0; i + 1 < r.width; ++i) target[i] = means[i];
    target[r.width - 1] = LastColumnMean(upper, lower, r.width, mean);
  }
}

void RiseBlur(PixelRect r, const ChannelLayout& l, Fade fade, Flicker& flicker) {
  if (ReferencePathForced()) return reference::RiseBlur(r, l, fade, flicker);
  if (r.width <= 0) return;
  const Mean mean(l, fade);
  std::vector<uint16_t>& means = Scratch(r.width);
  std::vector<uint8_t> copied(r.width);
  for (int j = 1; j < r.height; ++j) {
    // Which pixels of the row are copied depends only on the flicker state.
    for (int i = 0; i < r.width; ++i) {
      ++flicker.counter;
      copied[i] = flicker.counter >= flicker.limit;
      if (copied[i]) {
        flicker.counter = 0;
        flicker.limit = std::rand() % 3;
      }
    }
    const uint16_t *upper, *lower;
    BoxRows(r, j, upper, lower);
    const uint16_t* from = r.Row(j);
    uint16_t* target = r.Row(j - 1);
    RowMeans(upper, lower, means.data(), r.width, mean);
    for (int i = 0; i + 1 < r.width; ++i) target[i] = copied[i] ? from[i] : means[i];
    const int last = r.width - 1;
    target[last] = copied[last] ? from[last] : LastColumnMean(upper, lower, r.width, mean);
  }
}

}  // namespace effects
