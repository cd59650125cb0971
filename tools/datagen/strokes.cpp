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
static float MitreExtension(Point in, Point out, float half_width) {
  const float cosine = std::clamp(in.x * out.x + in.y * out.y, -1.0f, 1.0f);
  const float half_turn = std::acos(cosine) / 2;
  return half_width * std::min(std::tan(half_turn), 1.0f);
}

void StrokeShape::AddPolyline(const std::vector<Point>& points, bool closed, float half_width) {
  const size_t n = points.size();
  const size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    const Point a = points[i], b = points[(i + 1) % n];
    const Point axis = Direction(a, b);
    const bool has_before = closed || i > 0;
    const bool has_after = closed || i + 1 < segments;
    const float start_extension =
        has_before ? MitreExtension(Direction(points[(i + n - 1) % n], a), axis, half_width)
                   : half_width;
    const float end_extension =
        has_after ? MitreExtension(axis, Direction(b, points[(i + 2) % n]), half_width)
                  : half_width;
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    const float middle = (length + end_extension - start_extension) / 2;
    const Point centre{a.x + axis.x * middle, a.y + axis.y * middle};
    boxes_.push_back({centre, axis, (length + start_extension + end_extension) / 2, half_width});
  }
}

void StrokeShape::Add(const StrokeShape& other) {
  boxes_.insert(boxes_.end(), other.boxes_.begin(), other.boxes_.end());
}

float StrokeShape::Distance(float x, float y) const {
  float best = std::numeric_limits<float>::max();
  for (const Box& box : boxes_) {
    const float px = x - box.centre.x, py = y - box.centre.y;
    const float along = std::fabs(px * box.axis.x + py * box.axis.y) - box.half_length;
    const float across = std::fabs(py * box.axis.x - px * box.axis.y) - box.half_width;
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
    const float reach_x = ax * box.half_length + ay * box.half_width;
    const float reach_y = ay * box.half_length + ax * box.half_width;
    left = std::min(left, box.centre.x - reach_x);
    right = std::max(right, box.centre.x + reach_x);
    top = std::min(top, box.centre.y - reach_y);
    bottom = std::max(bottom, box.centre.y + reach_y);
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
