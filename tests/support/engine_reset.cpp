#include "tests/support/engine_reset.h"

#include "draw/effects/layout.h"
#include "draw/screen.h"
#include "platform/display/display.h"

namespace test {

void ResetEngine() {
  DirectDraw::ResetState();
  effects::UseReferencePath(false);
  platform::ResetDisplayState();
}

}  // namespace test
