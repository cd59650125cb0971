#include "platform/display/sdl_presenter.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/os/sdl_window.h"

namespace platform::sdl_presenter {

namespace {

// In the order they are tried: a GPU, the window's memory, anything SDL offers.
constexpr const PresentDriver* kDrivers[] = {&kGpuDriver, &kSurfaceDriver, &kRendererDriver};

struct PresenterState {
  PresentOptions options;
  const PresentDriver* driver = nullptr;
  SDL_Window* window = nullptr;  // the one the driver was opened on
  bool failed = false;           // no driver would open on it
} state;

// SKYFANG_PRESENTER names one driver to use instead of the choice.
bool Wanted(const PresentDriver& driver) {
  const char* forced = std::getenv("SKYFANG_PRESENTER");
  return forced == nullptr || *forced == '\0' || std::string_view(forced) == driver.name;
}

bool Ready() {
  SDL_Window* window = os::SdlWindow();
  if (window == nullptr) return false;
  if (window != state.window) {
    Close();
    state.window = window;
  }
  if (state.driver != nullptr) return true;
  if (state.failed) return false;
  for (const PresentDriver* driver : kDrivers) {
    if (Wanted(*driver) && driver->open(window, state.options)) {
      state.driver = driver;
      return true;
    }
  }
  state.failed = true;
  return false;
}

}  // namespace

void SetOptions(const PresentOptions& options) { state.options = options; }

bool Minimised() {
  SDL_Window* window = os::SdlWindow();
  return window != nullptr &&
         (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void Show(const PixelBuffer& frame) {
  if (Ready()) state.driver->show(frame, state.options);
}

void Close() {
  if (state.driver != nullptr) state.driver->close();
  state.driver = nullptr;
  state.window = nullptr;
  state.failed = false;
}

std::string DriverName() { return state.driver != nullptr ? state.driver->name : ""; }

}  // namespace platform::sdl_presenter
