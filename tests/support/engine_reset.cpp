#include "tests/support/engine_reset.h"

#include "platform/display/faults.h"
#include "platform/rm/device.h"
#include "scene/direct3d.h"

namespace test {

void ResetEngine() {
  Direct3D::ResetState();
  rm::ResetDeviceList();
  platform::display_faults::Reset();
}

}  // namespace test
