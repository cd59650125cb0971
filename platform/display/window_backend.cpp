// The window backend chosen by platform::IsHeadless(): the headless one is
// never minimised and only keeps what it is shown. Both span the desktop that
// the window system reports.
#include "platform/display/window_backend.h"

#include "platform/backend.h"
#include "platform/display/kept_frame.h"
#include "platform/display/sdl_presenter.h"
#include "platform/os/window.h"

namespace platform::window_backend {

namespace {

struct WindowBackend {
  bool (*minimised)();
  void (*show)(const PixelBuffer& frame);
  void (*close)();
};

const WindowBackend kHeadless = {[] { return false; }, [](const PixelBuffer&) {}, [] {}};
const WindowBackend kSdl = {sdl_presenter::Minimised, sdl_presenter::Show, sdl_presenter::Close};

const WindowBackend& Current() { return IsHeadless() ? kHeadless : kSdl; }

}  // namespace

void DesktopSize(int& width, int& height) {
  width = os::ScreenWidth();
  height = os::ScreenHeight();
}

bool Minimised() { return Current().minimised(); }

void Show(const PixelBuffer& frame) {
  kept_frame::Keep(frame);
  Current().show(frame);
}

void Close() { Current().close(); }

// Kept by the SDL presenter whichever backend runs: headless frames are not scaled.
void SetPresentOptions(const PresentOptions& options) { sdl_presenter::SetOptions(options); }

}  // namespace platform::window_backend
