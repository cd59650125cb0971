// Lights, carried by frames. Ambient light reaches every face alike; a point
// light shines from its frame's origin toward each vertex; a parallel point
// light shines from its frame's origin along one direction per object.
#pragma once
#include "platform/rm/color.h"
#include "platform/rm/object.h"

namespace rm {

enum class LightKind { Ambient, Point, ParallelPoint };

class Light : public Object {
 public:
  static Light* Create(LightKind kind, Color color) {
    return new Light(kind, color);
  }  // one reference for the caller
  LightKind Kind() const { return kind_; }
  Color GetColor() const { return color_; }

 private:
  Light(LightKind kind, Color color) : kind_(kind), color_(color) {}
  LightKind kind_;
  Color color_;
};

}  // namespace rm
