// Fast path of the rotation: only the clip window is walked, one row at a
// time, and of each row only the span that falls on the picture, in two
// passes. The first turns every pixel's scaled coordinates into a source
// offset with the same integer and float steps as the reference, in a loop
// without branches that the compiler vectorises; the second copies the
// opaque source pixels at those offsets.
#include "draw/effects/rotate_kernels.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "draw/effects/reference.h"
#include "draw/effects/vector_clones.h"

namespace effects {

namespace {

// Everything the first pass needs for one destination row.
struct RowWalk {
  int32_t u, v, du, dv;  // scaled coordinates of the row's first pixel and their steps
  int ox, oy;            // the centring offsets
  float zx, zy;          // the row's zooms
  int sw, sh;            // the source size
  int32_t stride;        // source row length (offsets fit 32 bits, see DrawRotated)
  // With a fixed zoom: the source column for q = u / 360 from first_u on
  // (already wrapped when tiling), and the source row likewise.
  const int32_t* column_of = nullptr;
  const int32_t* row_of = nullptr;
  int32_t first_u = 0, first_v = 0;
};

// |n| mod size, through a double division, which is exact at these magnitudes.
inline int32_t Wrap(int32_t n, int32_t size) {
  const int32_t a = n < 0 ? -n : n;
  const auto q = static_cast<int32_t>(static_cast<double>(a) / size);
  return a - q * size;
}

// How source coordinates come from the scaled ones: looked up in the tables
// of a zoom that stays the same on every row, or divided by each row's zooms.
enum Mapping { kTabled, kDivided };

// The source column and row of pixel x of the row, wrapped when tiling.
template <Mapping M, bool Tile>
inline void Coordinates(const RowWalk& k, int x, int32_t& su, int32_t& sv) {
  const int32_t u = k.u + x * k.du, v = k.v + x * k.dv;
  if constexpr (M == kTabled) {
    su = k.column_of[u / 360 - k.first_u];
    sv = k.row_of[v / 360 - k.first_v];
  } else {
    su = ZoomedCoordinate(u / 360 - k.ox, k.zx);
    sv = ZoomedCoordinate(v / 360 - k.oy, k.zy);
    if constexpr (Tile) {
      su = Wrap(su, k.sw);
      sv = Wrap(sv, k.sh);
    }
  }
}

template <Mapping M, bool Tile>
EFFECTS_VECTOR_CLONES void SourceOffsets(const RowWalk& w, int count, int32_t* __restrict offsets) {
  const RowWalk k = w;
  for (int x = 0; x < count; ++x) {
    int32_t su, sv;
    Coordinates<M, Tile>(k, x, su, sv);
    if constexpr (Tile) {
      offsets[x] = sv * k.stride + su;
    } else {
      // unsigned compares test 0 <= s < size in one step each (sizes are positive)
      const bool inside = (static_cast<uint32_t>(su) < static_cast<uint32_t>(k.sw)) &
                          (static_cast<uint32_t>(sv) < static_cast<uint32_t>(k.sh));
      offsets[x] = inside ? sv * k.stride + su : -1;
    }
  }
}

// The first x in [lo, hi) where the predicate, false and then true along the row, holds (hi if
// none).
template <class Predicate>
int FirstWhere(int lo, int hi, Predicate holds) {
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (holds(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

// The same, searched outward from a guess (the bound of the row before),
// so that a bound that moved little costs a few steps.
template <class Predicate>
int FirstWhereNear(int lo, int hi, int guess, Predicate holds) {
  guess = std::clamp(guess, lo, hi);
  if (guess == hi) {
    if (hi == lo || !holds(hi - 1)) return hi;
    guess = hi - 1;
  }
  if (holds(guess)) {  // the bound is here or to the left
    int right = guess, step = 1;
    while (right - step >= lo && holds(right - step)) {
      right -= step;
      step *= 2;
    }
    return FirstWhere(std::max(lo, right - step + 1), right, holds);
  }
  int left = guess, step = 1;  // the bound is to the right
  while (left + step < hi && !holds(left + step)) {
    left += step;
    step *= 2;
  }
  return FirstWhere(left + 1, std::min(hi, left + step), holds);
}

// The columns [first, end) of a row whose pixels fall inside the picture.
// Along a row each source coordinate moves one way only (every step of its
// mapping is monotone), so each of the four bounds is a search; bounds holds
// them from row to row as the guesses for the next.
template <Mapping M>
void InsideSpan(const RowWalk& k, int count, int (&bounds)[4], int& first, int& end) {
  auto axis = [&](auto coordinate, int size, int& lo, int& hi) {
    if (coordinate(0) <= coordinate(count - 1)) {
      lo = FirstWhereNear(0, count, lo, [&](int x) { return coordinate(x) >= 0; });
      hi = FirstWhereNear(0, count, hi, [&](int x) { return coordinate(x) >= size; });
    } else {
      hi = FirstWhereNear(0, count, hi, [&](int x) { return coordinate(x) < 0; });
      lo = FirstWhereNear(0, count, lo, [&](int x) { return coordinate(x) < size; });
    }
  };
  axis(
      [&](int x) {
        int32_t su, sv;
        Coordinates<M, false>(k, x, su, sv);
        return su;
      },
      k.sw, bounds[0], bounds[1]);
  axis(
      [&](int x) {
        int32_t su, sv;
        Coordinates<M, false>(k, x, su, sv);
        return sv;
      },
      k.sh, bounds[2], bounds[3]);
  first = std::max(bounds[0], bounds[2]);
  end = std::max(first, std::min(bounds[1], bounds[3]));
}

using OffsetPass = void (*)(const RowWalk&, int, int32_t*);
using SpanFinder = void (*)(const RowWalk&, int, int (&)[4], int&, int&);

template <Mapping M>
OffsetPass PassFor(const Rotation& r) {
  return r.tile ? SourceOffsets<M, true> : SourceOffsets<M, false>;
}

// A tiled picture covers the whole row.
void WholeRow(const RowWalk&, int count, int (&)[4], int& first, int& end) {
  first = 0;
  end = count;
}

template <Mapping M>
SpanFinder SpanFor(const Rotation& r) {
  return r.tile ? WholeRow : InsideSpan<M>;
}

// Level tables of the shaded member: trunc(level x factor), exactly as the reference.
struct ShadeTables {
  std::vector<int32_t> red, green, blue;
  ShadeTables(const ChannelLayout& l, const Rotation& r) {
    auto fill = [](std::vector<int32_t>& t, uint32_t max, int shift, float factor) {
      const uint32_t levels = std::min<uint32_t>(max, 0xFFFFu >> shift) + 1;
      t.resize(levels);
      for (uint32_t v = 0; v < levels; ++v) t[v] = TruncLevel(static_cast<long double>(v) * factor);
    };
    fill(red, l.red_max, l.red_shift, r.red);
    fill(green, l.green_max, l.green_shift, r.green);
    fill(blue, l.blue_max, l.blue_shift, r.blue);
  }
  uint16_t operator()(const ChannelLayout& l, uint16_t p) const {
    return Pack(l, red[Level(p, l.red_shift, l.red_max)],
                green[Level(p, l.green_shift, l.green_max)],
                blue[Level(p, l.blue_shift, l.blue_max)]);
  }
};

// Copies the opaque source pixels at the offsets; masks rather than
// branches, since transparent pixels come at random.
EFFECTS_VECTOR_CLONES void CopyOpaque(const uint16_t* __restrict src,
                                      const int32_t* __restrict offsets, uint16_t* __restrict out,
                                      int count) {
  for (int x = 0; x < count; ++x) {
    const int32_t at = offsets[x];
    const uint16_t p = src[at < 0 ? 0 : at];
    const auto take =
        static_cast<uint16_t>(-static_cast<int>((at >= 0) & (p != 0)));  // all ones or 0
    out[x] = static_cast<uint16_t>((p & take) | (out[x] & ~take));
  }
}

std::vector<int32_t>& Scratch(int count) {
  static std::vector<int32_t> offsets;
  if (static_cast<int>(offsets.size()) < count) offsets.resize(count);
  return offsets;
}

}  // namespace

void DrawRotated(const PixelRect& src, const RotateTarget& t, const Rotation& r,
                 const ChannelLayout& l) {
  const int ww = t.window.width, wh = t.window.height;
  if (ReferencePathForced() || static_cast<int64_t>(src.height) * src.stride > INT32_MAX)
    return reference::DrawRotated(src, t, r, l);
  if (src.width <= 0 || src.height <= 0 || ww <= 0 || wh <= 0) return;
  const int cx = t.width / 2, cy = t.height / 2;
  const int32_t S = r.sine, C = r.cosine;
  // Scaled source coordinates of the window's top-left pixel.
  const int32_t U = 360 * cx - cx * C + cy * S - t.y0 * S + t.x0 * C;
  const int32_t V = 360 * cy - cx * S - cy * C + t.y0 * C + t.x0 * S;
  RowWalk walk{U,
               V,
               C,
               S,
               (t.width - src.width) / 2,
               (t.height - src.height) / 2,
               r.zoom_x,
               r.zoom_y,
               src.width,
               src.height,
               static_cast<int32_t>(src.stride)};
  for (int y = 0; y < t.y0; ++y) {  // the zooms step on every row above the window too
    walk.zx += r.step_x;
    walk.zy += r.step_y;
  }
  // A zoom that stays the same on every row (or none) becomes two lookup
  // tables, one entry per value of u / 360 (or v / 360) the window reaches.
  std::vector<int32_t> columns, rows;
  const bool tabled = !r.zoomed || (r.step_x == 0 && r.step_y == 0);
  if (tabled) {
    auto table = [&](std::vector<int32_t>& out, int32_t start, int32_t along, int32_t down,
                     int offset, float zoom, int size) {
      const int32_t ends[4] = {start, start + along * (ww - 1), start + down * (wh - 1),
                               start + along * (ww - 1) + down * (wh - 1)};
      const int32_t lo = *std::min_element(ends, ends + 4) / 360,
                    hi = *std::max_element(ends, ends + 4) / 360;
      out.resize(hi - lo + 1);
      for (int32_t q = lo; q <= hi; ++q) {
        const int32_t s = r.zoomed ? ZoomedCoordinate(q - offset, zoom) : q - offset;
        out[q - lo] = r.tile ? Wrap(s, size) : s;
      }
      return lo;
    };
    walk.first_u = table(columns, U, C, -S, walk.ox, walk.zx, src.width);
    walk.first_v = table(rows, V, S, C, walk.oy, walk.zy, src.height);
    walk.column_of = columns.data();
    walk.row_of = rows.data();
  }
  const OffsetPass offsets_of = tabled ? PassFor<kTabled>(r) : PassFor<kDivided>(r);
  const SpanFinder span_of = tabled ? SpanFor<kTabled>(r) : SpanFor<kDivided>(r);
  std::vector<int32_t>& offsets = Scratch(ww);
  const ShadeTables shade = r.shaded ? ShadeTables(l, r) : ShadeTables(ChannelLayout{}, Rotation{});
  int bounds[4] = {0, 0, 0, 0};
  for (int y = 0; y < wh; ++y) {
    int first, end;
    span_of(walk, ww, bounds, first, end);
    RowWalk from = walk;
    from.u += first * C;
    from.v += first * S;
    const int n = end - first;
    offsets_of(from, n, offsets.data());
    uint16_t* out = t.window.Row(y) + first;
    if (r.shaded) {
      for (int x = 0; x < n; ++x) {
        const int32_t at = offsets[x];
        const uint16_t p = at < 0 ? 0 : src.first[at];
        if (p != 0) out[x] = shade(l, p);
      }
    } else {
      CopyOpaque(src.first, offsets.data(), out, n);
    }
    walk.u -= S;
    walk.v += C;
    walk.zx += r.step_x;
    walk.zy += r.step_y;
  }
}

}  // namespace effects
