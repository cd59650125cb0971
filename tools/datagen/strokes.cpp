#include "strokes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace datagen {

static Point Direction(Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  return {dx / length, dy / length};
}

// Extension of a stroke past a joint so that its neighbour's corner meets it in a mitre;
// sharp joints are capped at a square end, so they do not grow spikes.
static float MitreExtension(Point in, Point out, float halfWidth) {
  const float cosine = std::clamp(in.x * out.x + in.y * out.y, -1.0f, 1.0f);
  const float halfTurn = std::acos(cosine) / 2;
  return halfWidth * std::min(std::tan(halfTurn), 1.0f);
}

void StrokeShape::AddPolyline(const std::vector<Point>& points, bool closed, float halfWidth) {
  const size_t n = points.size();
  const size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const Point a = points[i], b = points[(i + 1) % n];
    const Point axis = Direction(a, b);
    const bool hasBefore = closed || i > 0;
    const bool hasAfter = closed || i + 1 < segments;
    const float startExtension =
        hasBefore ? MitreExtension(Direction(points[(i + n - 1) % n], a), axis, halfWidth)
                  : halfWidth;
    const float endExtension =
        hasAfter ? MitreExtension(axis, Direction(b, points[(i + 2) % n]), halfWidth) : halfWidth;
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    const float middle = (length + endExtension - startExtension) / 2;
    const Point centre{a.x + axis.x * middle, a.y + axis.y * middle};
    boxes_.push_back({centre, axis, (length + startExtension + endExtension) / 2, halfWidth});
  }
}

void StrokeShape::Add(const StrokeShape& other) {
  boxes_.insert(boxes_.end(), other.boxes_.begin(), other.boxes_.end());
}

float StrokeShape::Distance(float x, float y) const {
  float best = std::numeric_limits<float>::max();
  for (const Box& box : boxes_) {
    const float px = x - box.centre.x, py = y - box.centre.y;
    const float along = std::fabs(px * box.axis.x + py * box.axis.y) - box.halfLength;
    const float across = std::fabs(py * box.axis.x - px * box.axis.y) - box.halfWidth;
    const float outside = std::hypot(std::max(along, 0.0f), std::max(across, 0.0f));
    best = std::min(best, outside + std::min(std::max(along, across), 0.0f));
  }
  return best;
}

void StrokeShape::Bounds(float& left, float& top, float& right, float& bottom) const {
  left = top = std::numeric_limits<float>::max();
  right = bottom = std::numeric_limits<float>::lowest();
  for (const Box& box : boxes_) {
    const float ax = std::fabs(box.axis.x), ay = std::fabs(box.axis.y);
    const float reachX = ax * box.halfLength + ay * box.halfWidth;
    const float reachY = ay * box.halfLength + ax * box.halfWidth;
    left = std::min(left, box.centre.x - reachX);
    right = std::max(right, box.centre.x + reachX);
    top = std::min(top, box.centre.y - reachY);
    bottom = std::max(bottom, box.centre.y + reachY);
  }
}

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float RoundedBoxDistance(float x, float y, float left, float top, float right, float bottom,
                         float radius) {
  const float cx = (left + right) / 2, cy = (top + bottom) / 2;
  const float qx = std::fabs(x - cx) - ((right - left) / 2 - radius);
  const float qy = std::fabs(y - cy) - ((bottom - top) / 2 - radius);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
         radius;
}

}  // namespace datagen
