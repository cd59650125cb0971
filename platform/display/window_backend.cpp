// The window backend chosen by platform::IsHeadless(): the headless one is
// never minimised and only keeps what it is shown. Both span the desktop that
// the window system reports.
#include "platform/display/window_backend.h"

#include "platform/backend.h"
#include "platform/display/kept_frame.h"
#include "platform/display/sdl_presenter.h"
#include "platform/os/window.h"

namespace platform::window_backend {

void DesktopSize(int& width, int& height) {
  width = os::ScreenWidth();
  height = os::ScreenHeight();
}

bool Minimised() { return !IsHeadless() && sdl_presenter::Minimised(); }

void Show(const PixelBuffer& frame, bool full_screen) {
  kept_frame::Keep(frame);
  if (!IsHeadless()) sdl_presenter::Show(frame, full_screen);
}

void Close() {
  if (!IsHeadless()) sdl_presenter::Close();
}

}  // namespace platform::window_backend
