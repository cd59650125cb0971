// platform::ResetDisplayState: the display engine as at program start.
#include "platform/display/blitter.h"
#include "platform/display/display.h"
#include "platform/display/drawn_region.h"
#include "platform/display/faults.h"
#include "platform/display/kept_frame.h"
#include "platform/display/sdl_presenter.h"
#include "platform/display/window_backend.h"

namespace platform {

void ResetDisplayState() {
  Display::ReleaseAll();  // the last one closes what presenting holds
  sdl_presenter::Close();  // also when the backend was switched away from SDL since
  display_faults::Reset();
  SetBlitPath(BlitPath::Fast);
  SetRegionTracking(true);
  kept_frame::Forget();
  SetPresentObserver(nullptr);
  window_backend::SetPresentOptions(PresentOptions{});
}

}  // namespace platform
