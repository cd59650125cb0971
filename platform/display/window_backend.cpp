// The window backend chosen by platform::IsHeadless(): the headless one has a
// fixed desktop, is never minimised and only keeps what it is shown.
#include "platform/display/window_backend.h"

#include "platform/backend.h"
#include "platform/display/kept_frame.h"
#include "platform/display/sdl_presenter.h"

namespace platform::window_backend {

namespace {
constexpr int kHeadlessDesktopWidth = 1920, kHeadlessDesktopHeight = 1080;
}

void DesktopSize(int& width, int& height) {
  width = kHeadlessDesktopWidth;
  height = kHeadlessDesktopHeight;
  if (!IsHeadless()) sdl_presenter::DesktopSize(width, height);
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
