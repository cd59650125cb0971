#include "tests/support/engine_reset.h"

#include "app/application.h"
#include "game/registration.h"
#include "input/joystick.h"
#include "platform/display/faults.h"
#include "platform/joystick/joystick.h"
#include "platform/os/reset.h"

namespace test {

void ResetEngine() {
  ResetGame();
  ResetApplication();
  Joystick::ResetState();
  platform::display_faults::Reset();
  platform::joystick::ResetState();
  os::ResetState();
}

}  // namespace test
