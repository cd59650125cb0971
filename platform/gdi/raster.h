// Scan conversion shared by the shapes and the text: polygons sampled at pixel
// centres with the alternate (even-odd) rule, and painting of clipped spans.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gdi/context_state.h"

namespace platform::gdi {

struct PointF {
  double x = 0;
  double y = 0;
};

// What fills a span: a solid colour, or a diagonal-cross hatch whose gaps take
// the background colour or stay untouched.
struct Paint {
  Color color = 0;
  bool hatched = false;
  bool gaps_opaque = true;
  Color gap_color = 0;
};

Rect Intersect(const Rect& a, const Rect& b);
Rect ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom);  // far coordinates pulled in to +-2^30
int ClampedCoordinate(double v);                                            // rounded, within +-2^30
Rect WholeTarget(const Context& context);
Paint SolidPaint(Color color);
bool BrushPaint(const Context& context, Paint& paint);  // false for a hollow brush

void FillRect(const Context& context, const Rect& rect, const Paint& paint, const Rect& clip);
void FillPolygon(const Context& context, const std::vector<PointF>& points, const Paint& paint, const Rect& clip);
void StrokeSegment(const Context& context, Point from, Point to, const Pen& pen, const Rect& clip);  // end point left out for thin pens

}  // namespace platform::gdi
