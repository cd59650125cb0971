#include "platform/os/reset.h"

#include "platform/os/internal.h"

namespace os {

void ResetState() {
  internal::ResetReplay();
  internal::ResetQueue();
  internal::ResetBoxes();
  internal::ResetInput();
  internal::ResetSdlEvents();
  internal::ResetCursor();
  internal::ResetSystem();
  internal::ResetClock();
  internal::ResetWindows();
}

}  // namespace os
