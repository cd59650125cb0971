#include "tests/support/engine_reset.h"

#include "platform/display/faults.h"

namespace test {

void ResetEngine() {
  platform::display_faults::Reset();
}

}  // namespace test
