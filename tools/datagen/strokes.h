// Thick straight strokes measured by signed distance: the shape of the lettering.
// Painting from the distance gives anti-aliased edges, outlines, bevels and glows.
#pragma once

#include <vector>

namespace datagen {

struct Point {
  float x, y;
};

class StrokeShape {
 public:
  // Strokes along the points with mitred joints and square ends; closed joins the last to the
  // first.
  void AddPolyline(const std::vector<Point>& points, bool closed, float half_width);
  void Add(const StrokeShape& other);  // every stroke of the other shape as well
  // Pixels from the outline: negative inside, positive outside.
  float Distance(float x, float y) const;
  // The rectangle that holds the whole shape.
  void Bounds(float& left, float& top, float& right, float& bottom) const;

 private:
  struct Box {
    Point centre, axis;  // axis: unit direction of the stroke
    float half_length, half_width;
  };
  std::vector<Box> boxes_;
};

float Coverage(float distance);  // share of a pixel inside an edge at that signed distance
// Signed distance in pixels from a rectangle with rounded corners (negative inside).
float RoundedBoxDistance(float x, float y, float left, float top, float right, float bottom,
                         float radius);

}  // namespace datagen
