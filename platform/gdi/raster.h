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

Rect Intersect(const Rect& a, const Rect& b);  // the overlap; empty (zero size) where there is none
Rect ClampedRect(int64_t left, int64_t top, int64_t right,
                 int64_t bottom);          // far coordinates pulled in to +-2^30
int ClampedCoordinate(double v);           // rounded, within +-2^30
Rect WholeTarget(const Context& context);  // the target's whole area; empty when it has no pixels
Paint SolidPaint(Color color);             // paint of one colour
bool BrushPaint(const Context& context,
                Paint& paint);  // the selected brush's paint; false for a hollow brush

// Painting, always within clip.
void FillRect(const Context& context, const Rect& rect, const Paint& paint,
              const Rect& clip);  // right, bottom exclusive
void FillPolygon(const Context& context, const std::vector<PointF>& points, const Paint& paint,
                 const Rect& clip);  // alternate rule; fewer than three points paint nothing
void StrokeSegment(const Context& context, Point from, Point to, const Pen& pen,
                   const Rect& clip);  // end point left out for thin pens

}  // namespace platform::gdi
