// What a frame can draw: a mesh or the shadow of one.
#pragma once
#include "platform/rm/object.h"

namespace rm {

class Visual : public Object {
 public:
  enum class Kind { Mesh, Shadow };
  virtual Kind VisualKind() const = 0;  // which of the two this visual is
};

}  // namespace rm
