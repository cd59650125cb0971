#include "platform/gdi/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::gdi {

namespace {

bool OnDiagonalCross(int x, int y) { return ((x - y) & 7) == 0 || ((x + y) & 7) == 0; }

void FillSpan(const Context& context, int y, int x0, int x1, const Paint& paint, const Rect& clip) {
  if (y < clip.top || y >= clip.bottom) return;
  x0 = std::max(x0, clip.left);
  x1 = std::min(x1, clip.right);
  if (x0 >= x1) return;
  const PixelCodec& codec = context.codec;
  const uint32_t ink = codec.Pack(paint.color);
  if (!paint.hatched) {
    codec.Fill(x0, y, x1, y + 1, ink);
    return;
  }
  const uint32_t gap = codec.Pack(paint.gap_color);
  for (int x = x0; x < x1; ++x) {
    if (OnDiagonalCross(x, y)) {
      codec.Store(x, y, ink);
    } else if (paint.gaps_opaque) {
      codec.Store(x, y, gap);
    }
  }
}

// Pixel (x, y) covers [x, x + 1) x [y, y + 1); a fill takes the pixels whose
// centres lie inside. This is the first pixel whose centre is at or after v.
int FirstCentreAtOrAfter(double v) {
  return static_cast<int>(std::clamp(std::ceil(v - 0.5), -1e9, 1e9));
}

void PlotThin(const Context& context, Point from, Point to, Color color, const Rect& clip) {
  const int64_t dx = static_cast<int64_t>(to.x) - from.x;
  const int64_t dy = static_cast<int64_t>(to.y) - from.y;
  const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  const bool x_major = adx >= ady;
  const int64_t steps = x_major ? adx : ady;
  if (steps == 0) return;
  const int64_t major_step = x_major ? (dx < 0 ? -1 : 1) : (dy < 0 ? -1 : 1);
  const int64_t minor_step = x_major ? (dy < 0 ? -1 : 1) : (dx < 0 ? -1 : 1);
  const int64_t minor_len = x_major ? ady : adx;
  const int64_t major_start = x_major ? from.x : from.y;
  const int64_t minor_start = x_major ? from.y : from.x;
  // Only the steps whose major coordinate lies inside the clip can draw anything.
  const int64_t lo = x_major ? clip.left : clip.top;
  const int64_t hi = x_major ? clip.right : clip.bottom;
  int64_t first = 0, last = steps;  // steps [first, last)
  if (major_step > 0) {
    first = std::max<int64_t>(first, lo - major_start);
    last = std::min<int64_t>(last, hi - major_start);
  } else {
    first = std::max<int64_t>(first, major_start - (hi - 1));
    last = std::min<int64_t>(last, major_start - lo + 1);
  }
  const uint32_t raw = context.codec.Pack(color);
  for (int64_t i = first; i < last; ++i) {
    const int64_t major = major_start + major_step * i;
    const int64_t minor = minor_start + minor_step * ((2 * i * minor_len + steps) / (2 * steps));
    const int64_t x = x_major ? major : minor, y = x_major ? minor : major;
    if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) {
      context.codec.Store(static_cast<int>(x), static_cast<int>(y), raw);
    }
  }
}

// A wide pen: every pixel centre within half the width of the segment (round caps).
void PlotWide(const Context& context, Point from, Point to, const Pen& pen, const Rect& clip) {
  const double offset = pen.width % 2 == 0 ? 0.5 : 0.0;  // even widths run between pixel rows
  const double ax = from.x + offset, ay = from.y + offset, bx = to.x + offset, by = to.y + offset;
  const double half = pen.width / 2.0;
  Rect box{static_cast<int32_t>(std::clamp(std::floor(std::min(ax, bx) - half), -1e9, 1e9)),
           static_cast<int32_t>(std::clamp(std::floor(std::min(ay, by) - half), -1e9, 1e9)),
           static_cast<int32_t>(std::clamp(std::ceil(std::max(ax, bx) + half) + 1, -1e9, 1e9)),
           static_cast<int32_t>(std::clamp(std::ceil(std::max(ay, by) + half) + 1, -1e9, 1e9))};
  box = Intersect(box, clip);
  const double vx = bx - ax, vy = by - ay, length2 = vx * vx + vy * vy;
  const uint32_t raw = context.codec.Pack(pen.color);
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      double t = length2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / length2 : 0;
      t = std::clamp(t, 0.0, 1.0);
      const double ex = x - (ax + t * vx), ey = y - (ay + t * vy);
      if (ex * ex + ey * ey <= half * half) context.codec.Store(x, y, raw);
    }
  }
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

Rect ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  auto pull = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, -(1 << 30), 1 << 30));
  };
  return {pull(left), pull(top), pull(right), pull(bottom)};
}

int ClampedCoordinate(double v) {
  return static_cast<int>(std::lround(std::clamp(v, -1073741824.0, 1073741824.0)));
}

Rect WholeTarget(const Context& context) {
  const PixelBuffer& b = context.codec.Buffer();
  return b.pixels ? Rect{0, 0, b.width, b.height} : Rect{};
}

Paint SolidPaint(Color color) { return Paint{color, false, true, 0}; }

bool BrushPaint(const Context& context, Paint& paint) {
  switch (context.brush.style) {
    case BrushStyle::Hollow:
      return false;
    case BrushStyle::Solid:
      paint = SolidPaint(context.brush.color);
      return true;
    case BrushStyle::DiagonalCross:
      paint = Paint{context.brush.color, true, context.back_mode == BackMode::Opaque,
                    context.back_color};
      return true;
  }
  return false;
}

void FillRect(const Context& context, const Rect& rect, const Paint& paint, const Rect& clip) {
  const Rect r = Intersect(rect, clip);
  if (!paint.hatched) {
    context.codec.Fill(r.left, r.top, r.right, r.bottom, context.codec.Pack(paint.color));
    return;
  }
  for (int y = r.top; y < r.bottom; ++y) FillSpan(context, y, r.left, r.right, paint, clip);
}

void FillPolygon(const Context& context, const std::vector<PointF>& points, const Paint& paint,
                 const Rect& clip) {
  if (points.size() < 3) return;
  double top = points[0].y, bottom = points[0].y;
  for (const PointF& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const int first_row = std::max(FirstCentreAtOrAfter(top), static_cast<int>(clip.top));
  const int end_row = std::min(FirstCentreAtOrAfter(bottom), static_cast<int>(clip.bottom));
  std::vector<double> crossings;
  for (int y = first_row; y < end_row; ++y) {
    crossings.clear();
    const double centre = y + 0.5;
    for (size_t i = 0; i < points.size(); ++i) {
      const PointF& a = points[i];
      const PointF& b = points[(i + 1) % points.size()];
      if ((a.y <= centre) != (b.y <= centre))
        crossings.push_back(a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      FillSpan(context, y, FirstCentreAtOrAfter(crossings[i]),
               FirstCentreAtOrAfter(crossings[i + 1]), paint, clip);
    }
  }
}

void StrokeSegment(const Context& context, Point from, Point to, const Pen& pen, const Rect& clip) {
  if (pen.style == PenStyle::Null) return;
  if (pen.width <= 1) {
    PlotThin(context, from, to, pen.color, clip);
  } else {
    PlotWide(context, from, to, pen, clip);
  }
}

}  // namespace platform::gdi
