#include "platform/gdi/shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/gdi/context_state.h"
#include "platform/gdi/raster.h"

namespace platform::gdi {

namespace {

bool Readable(const Context* context, int x, int y) {
  return context->codec.Buffer().pixels && context->codec.Contains(x, y);
}

void StrokeRing(const Context& context, const Rect& r, const Pen& pen) {
  if (pen.style == PenStyle::Null) return;
  const int64_t width = std::clamp(pen.width, 1, 1 << 20);
  const int64_t before = (width - 1) / 2,
                after = width / 2;  // pen pixels on either side of the border line
  const Rect outer = ClampedRect(int64_t{r.left} - before, int64_t{r.top} - before,
                                 int64_t{r.right} + after, int64_t{r.bottom} + after);
  const Rect inner = ClampedRect(int64_t{r.left} + after + 1, int64_t{r.top} + after + 1,
                                 int64_t{r.right} - 1 - before, int64_t{r.bottom} - 1 - before);
  const Paint ink = SolidPaint(pen.color);
  const Rect clip = WholeTarget(context);
  if (inner.left >= inner.right || inner.top >= inner.bottom) {
    FillRect(context, outer, ink, clip);
    return;
  }
  FillRect(context, {outer.left, outer.top, outer.right, inner.top}, ink, clip);
  FillRect(context, {outer.left, inner.bottom, outer.right, outer.bottom}, ink, clip);
  FillRect(context, {outer.left, inner.top, inner.left, inner.bottom}, ink, clip);
  FillRect(context, {inner.right, inner.top, outer.right, inner.bottom}, ink, clip);
}

PointF BezierAt(const Point* p, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
          a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

Point Rounded(PointF p) { return {ClampedCoordinate(p.x), ClampedCoordinate(p.y)}; }

}  // namespace

Color SetPixel(Context* context, int x, int y, Color color) {
  if (!Readable(context, x, y)) return kInvalidColor;
  const uint32_t raw = context->codec.Pack(color);
  context->codec.Store(x, y, raw);
  return context->codec.Unpack(raw);
}

Color GetPixel(Context* context, int x, int y) {
  if (!Readable(context, x, y)) return kInvalidColor;
  return context->codec.Unpack(context->codec.Load(x, y));
}

void MoveTo(Context* context, int x, int y) { context->position = {x, y}; }

void LineTo(Context* context, int x, int y) {
  const Point to{x, y};
  StrokeSegment(*context, std::exchange(context->position, to), to, context->pen,
                WholeTarget(*context));
}

void DrawRectangle(Context* context, const Rect& rect) {
  Rect r{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
         std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
  Paint fill;
  if (BrushPaint(*context, fill)) {
    Rect inside = r;
    if (context->pen.style ==
        PenStyle::Null) {  // without an outline the fill stops one pixel short
      inside = ClampedRect(r.left, r.top, int64_t{r.right} - 1, int64_t{r.bottom} - 1);
    }
    FillRect(*context, inside, fill, WholeTarget(*context));
  }
  StrokeRing(*context, r, context->pen);
}

bool DrawPolygon(Context* context, const Point* points, int count) {
  if (!points || count < 2) return false;
  Paint fill;
  if (BrushPaint(*context, fill)) {
    std::vector<PointF> area(static_cast<size_t>(count));
    std::transform(points, points + count, area.begin(), [](Point p) {
      return PointF{double(p.x), double(p.y)};
    });
    FillPolygon(*context, area, fill, WholeTarget(*context));
  }
  for (int i = 0; i < count; ++i) {
    StrokeSegment(*context, points[i], points[(i + 1) % count], context->pen,
                  WholeTarget(*context));
  }
  return true;
}

bool DrawBezier(Context* context, const Point* points, int count) {
  if (!points || count < 4 || (count - 1) % 3 != 0) return false;
  for (int s = 0; s + 3 < count; s += 3) {
    const Point* p = points + s;
    double reach = 0;
    for (int i = 0; i < 3; ++i)
      reach += std::hypot(double(p[i + 1].x) - p[i].x, double(p[i + 1].y) - p[i].y);
    const int pieces = static_cast<int>(std::clamp(std::ceil(reach / 3), 1.0, 256.0));
    Point from = p[0];
    for (int k = 1; k <= pieces; ++k) {
      const Point to = k == pieces ? p[3] : Rounded(BezierAt(p, double(k) / pieces));
      StrokeSegment(*context, from, to, context->pen, WholeTarget(*context));
      from = to;
    }
  }
  return true;
}

void InvertRect(Context* context, const Rect& rect) {
  const Rect r = Intersect(rect, WholeTarget(*context));
  const PixelFormat& f = context->codec.Buffer().format;
  const uint32_t colour_bits = f.red_mask | f.green_mask | f.blue_mask;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x)
      context->codec.Store(x, y, context->codec.Load(x, y) ^ colour_bits);
  }
}

}  // namespace platform::gdi
