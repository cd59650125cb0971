#include "draw/effects/reference.h"

#include <algorithm>
#include <cstdlib>

namespace effects::reference {

namespace {

struct Levels {
  int32_t r, g, b;
};

Levels Split(const ChannelLayout& l, uint32_t p) {
  return {static_cast<int32_t>(Level(p, l.red_shift, l.red_max)),
          static_cast<int32_t>(Level(p, l.green_shift, l.green_max)),
          static_cast<int32_t>(Level(p, l.blue_shift, l.blue_max))};
}

// Applies rule(s, d) to every opaque source pixel of the area.
template <class Rule>
void EachOpaque(const CopyArea& a, Rule rule) {
  for (int j = 0; j < a.height; ++j) {
    const uint16_t* s = a.src + j * a.src_stride;
    uint16_t* d = a.dst + j * a.dst_stride;
    for (int i = 0; i < a.width; ++i)
      if (s[i] != 0) d[i] = rule(s[i], d[i]);
  }
}

int32_t Scaled(int32_t level, float weight) {
  return TruncLevel(static_cast<long double>(level) * weight);
}

// The two columns (or rows) of a 2 x 2 box at index i of n.
struct Pair {
  int first, second;
};
Pair BoxPair(int i, int n) {
  if (n == 1) return {0, 0};
  const int first = i < n - 1 ? i : i - 1;
  return {first, first + 1};
}

Levels Lowered(Levels m, Fade fade) {
  if (fade.red && m.r > 0) --m.r;
  if (fade.green && m.g > 0) --m.g;
  if (fade.blue && m.b > 0) --m.b;
  return m;
}

// The faded 2 x 2 mean of the box at column i, rows (r0, r1).
uint16_t BoxMean(const PixelRect& r, const ChannelLayout& l, int i, Pair rows, Fade fade) {
  const Pair cols = BoxPair(i, r.width);
  Levels sum{0, 0, 0};
  for (int row : {rows.first, rows.second})
    for (int col : {cols.first, cols.second}) {
      const Levels p = Split(l, r.Row(row)[col]);
      sum.r += p.r;
      sum.g += p.g;
      sum.b += p.b;
    }
  const Levels m = Lowered({sum.r >> 2, sum.g >> 2, sum.b >> 2}, fade);
  return Pack(l, m.r, m.g, m.b);
}

}  // namespace

void BlendHalf(const CopyArea& a, const ChannelLayout& l) {
  EachOpaque(a, [&](uint16_t s, uint16_t d) {
    const Levels S = Split(l, s), D = Split(l, d);
    return Pack(l, (S.r + D.r) >> 1, (S.g + D.g) >> 1, (S.b + D.b) >> 1);
  });
}

void BlendAlpha(const CopyArea& a, const ChannelLayout& l, float red, float green, float blue) {
  const float red_rest = 1.0f - red, green_rest = 1.0f - green, blue_rest = 1.0f - blue;
  auto mix = [](int32_t s, float alpha, int32_t d, float rest) {
    return TruncLevel(static_cast<long double>(s) * alpha + static_cast<long double>(d) * rest);
  };
  EachOpaque(a, [&](uint16_t s, uint16_t d) {
    const Levels S = Split(l, s), D = Split(l, d);
    return Pack(l, mix(S.r, red, D.r, red_rest), mix(S.g, green, D.g, green_rest),
                mix(S.b, blue, D.b, blue_rest));
  });
}

void BlendAdd(const CopyArea& a, const ChannelLayout& l) {
  EachOpaque(a, [&](uint16_t s, uint16_t d) {
    const Levels S = Split(l, s), D = Split(l, d);
    return Pack(l, std::min<int32_t>(S.r + D.r, l.red_max),
                std::min<int32_t>(S.g + D.g, l.green_max),
                std::min<int32_t>(S.b + D.b, l.blue_max));
  });
}

void BlendSub(const CopyArea& a, const ChannelLayout& l) {
  EachOpaque(a, [&](uint16_t s, uint16_t d) {
    const Levels S = Split(l, s), D = Split(l, d);
    return Pack(l, std::max(D.r - S.r, 0), std::max(D.g - S.r, 0), std::max(D.b - S.r, 0));
  });
}

void DrawChannels(const CopyArea& a, uint16_t keep) {
  EachOpaque(a, [&](uint16_t s, uint16_t) { return static_cast<uint16_t>(s & keep); });
}

void DrawBright(const CopyArea& a, const ChannelLayout& l, float red, float green, float blue) {
  EachOpaque(a, [&](uint16_t s, uint16_t) {
    const Levels S = Split(l, s);
    return Pack(l, Scaled(S.r, red), Scaled(S.g, green), Scaled(S.b, blue));
  });
}

void DrawGray(const CopyArea& a, const ChannelLayout& l) {
  EachOpaque(a, [&](uint16_t s, uint16_t) {
    const Levels S = Split(l, s);
    if (l.red_max == l.green_max) {
      const int32_t grey = (S.r + S.g + S.b) / 3;
      return Pack(l, grey, grey, grey);
    }
    const uint32_t grey = static_cast<uint32_t>(S.r + (S.g >> 1) + S.b) / 3;
    return static_cast<uint16_t>((grey << l.red_shift) | (grey << (l.green_shift + 1)) |
                                 (grey << l.blue_shift));
  });
}

void DrawBlur(const CopyArea& a, const ChannelLayout& l, int n) {
  const int bw = std::clamp(n, 1, std::max(a.width, 1));
  const int bh = std::clamp(n, 1, std::max(a.height, 1));
  for (int j = 0; j < a.height; ++j)
    for (int i = 0; i < a.width; ++i) {
      if (a.src[j * a.src_stride + i] == 0) continue;
      const int bx = std::min(i, a.width - bw), by = std::min(j, a.height - bh);
      Levels sum{0, 0, 0};
      for (int y = by; y < by + bh; ++y)
        for (int x = bx; x < bx + bw; ++x) {
          const Levels p = Split(l, a.src[y * a.src_stride + x]);
          sum.r += p.r;
          sum.g += p.g;
          sum.b += p.b;
        }
      const int count = bw * bh;
      a.dst[j * a.dst_stride + i] = Pack(l, sum.r / count, sum.g / count, sum.b / count);
    }
}

void BlurRect(PixelRect r, const ChannelLayout& l, Fade fade) {
  for (int j = 0; j < r.height; ++j)
    for (int i = 0; i < r.width; ++i) r.Row(j)[i] = BoxMean(r, l, i, BoxPair(j, r.height), fade);
}

void RiseBlur(PixelRect r, const ChannelLayout& l, Fade fade, Flicker& flicker) {
  for (int j = 1; j < r.height; ++j)
    for (int i = 0; i < r.width; ++i) {
      ++flicker.counter;
      if (flicker.counter < flicker.limit) {
        r.Row(j - 1)[i] = BoxMean(r, l, i, BoxPair(j, r.height), fade);
      } else {
        r.Row(j - 1)[i] = r.Row(j)[i];
        flicker.counter = 0;
        flicker.limit = std::rand() % 3;
      }
    }
}

void DrawRotated(const PixelRect& src, const RotateTarget& t, const Rotation& r,
                 const ChannelLayout& l) {
  const int sw = src.width, sh = src.height;
  if (r.tile && (sw <= 0 || sh <= 0)) return;
  const int cx = t.width / 2, cy = t.height / 2;
  const int ox = (t.width - sw) / 2, oy = (t.height - sh) / 2;
  const int32_t S = r.sine, C = r.cosine;
  int32_t U = 360 * cx - cx * C + cy * S;
  int32_t V = 360 * cy - cx * S - cy * C;
  float zx = r.zoom_x, zy = r.zoom_y;
  for (int y = 0; y < t.height; ++y) {
    int32_t u = U, v = V;
    for (int x = 0; x < t.width; ++x, u += C, v += S) {
      int32_t su = u / 360 - ox, sv = v / 360 - oy;
      if (r.zoomed) {
        su = ZoomedCoordinate(su, zx);
        sv = ZoomedCoordinate(sv, zy);
      }
      if (r.tile) {
        su = std::abs(su) % sw;
        sv = std::abs(sv) % sh;
      } else if (su < 0 || su >= sw || sv < 0 || sv >= sh) {
        continue;
      }
      const int wx = x - t.x0, wy = y - t.y0;
      if (wx < 0 || wx >= t.window.width || wy < 0 || wy >= t.window.height) continue;
      const uint16_t p = src.Row(sv)[su];
      if (p == 0) continue;
      if (r.shaded) {
        const Levels P = Split(l, p);
        t.window.Row(wy)[wx] =
            Pack(l, Scaled(P.r, r.red), Scaled(P.g, r.green), Scaled(P.b, r.blue));
      } else {
        t.window.Row(wy)[wx] = p;
      }
    }
    U -= S;
    V += C;
    zx += r.step_x;
    zy += r.step_y;
  }
}

}  // namespace effects::reference
